/*
 * Turns the five save collections into binary object streams, each led by a header and closed by
 * an end record. The root object takes id 1, and the objects it refers to follow it as separate
 * records under the ids it named; objects written in place carry negative ids. The first record of
 * a class holds the full member description and later ones only cite that record's id, so record
 * order and id counting must stay in step. Bytes gather in one buffer per thread, and the Write
 * functions copy them out and pad them with zeros.
 */
#include "save/nrbf_writer.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "save/nrbf_format.hpp"

namespace Yorrel::SaveData {

namespace {

using namespace Nrbf;
using Entity::Balloon;
using Entity::GuestSeat;

// The growing write buffer. Its final size depends on the sizes of the single writes, so
// writes are issued in the same pieces the runtime uses (small values one by one,
// primitive arrays in 4096-byte chunks). Only that size is tracked: the stream goes into
// memory kept for the thread, and the zeros after it are added by whoever takes the stream.
class Out {
public:
    // `room` may still hold bytes and length from an earlier stream. Neither matters, since
    // writing starts at `_len` 0 and the size is tracked apart from the vector's own.
    explicit Out(std::vector<uint8_t>& room) : _b(room) {}
    // Must be called before bytes are stored, with the size of that one write. With 250 bytes in a
    // 256-byte buffer, a write of 10 needs 260 and doubles the size to 512, while a write of 1000
    // needs 1250 and gets exactly that. Splitting or merging writes can therefore change the final
    // size.
    void Grow(size_t n) {
        size_t need = _len + n;
        if (need <= _size) return;
        _size = std::max({need, size_t{256}, _size * 2});
        // The vector only ever grows here; when the thread's memory is already large enough, just
        // the tracked size changes.
        if (_size > _b.size()) _b.resize(_size);
    }
    void U8(uint8_t v) {
        Grow(1);
        _b[_len++] = v;
    }
    void I32(int32_t v) {
        Grow(4);
        auto u = static_cast<uint32_t>(v);
        // The pointer is taken after Grow, because a resize can move the buffer. The shifts fix
        // little-endian order whatever the host uses.
        uint8_t* p = _b.data() + _len;
        p[0] = uint8_t(u);
        p[1] = uint8_t(u >> 8);
        p[2] = uint8_t(u >> 16);
        p[3] = uint8_t(u >> 24);
        _len += 4;
    }
    // Copies the bit pattern instead of converting the value, so negative zero and NaN payloads
    // are kept.
    void F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        I32(static_cast<int32_t>(u));
    }
    void Bool(bool v) { U8(v ? 1 : 0); }
    // The length goes first, seven bits per byte, low bits first, with the high bit set while more
    // follow: 200 becomes C8 01. An empty string still writes one zero byte. The length counts
    // bytes, not characters.
    void Str(std::string_view s) {
        auto len = static_cast<uint32_t>(s.size());
        do {
            uint8_t byte = len & 0x7F;
            len >>= 7;
            U8(len ? byte | 0x80 : byte);
        } while (len);
        Grow(s.size());
        std::memcpy(_b.data() + _len, s.data(), s.size());
        _len += s.size();
    }
    // Writes exactly `length` values, with zeros for slots past the end of `items`. A length of
    // 1500 is 6000 bytes, sent as chunks of 4096 and 1904. Both limits are multiples of 4, so no
    // value is split between chunks.
    void Int32Array(const std::vector<int32_t>& items, int32_t length) {
        constexpr size_t kChunk = 4096;
        size_t total = static_cast<size_t>(length) * 4, done = 0;
        while (done < total) {
            size_t n = std::min(kChunk, total - done);
            Grow(n);
            for (size_t i = done / 4; i < (done + n) / 4; ++i) {
                auto u = static_cast<uint32_t>(i < items.size() ? items[i] : 0);
                uint8_t* p = _b.data() + _len;
                p[0] = uint8_t(u);
                p[1] = uint8_t(u >> 8);
                p[2] = uint8_t(u >> 16);
                p[3] = uint8_t(u >> 24);
                _len += 4;
            }
            done += n;
        }
    }
    // The span stops at `_len`, as bytes beyond it may be left over from an earlier stream. It
    // points into the thread's memory and owns nothing.
    NrbfWriter::Stream Finish() const { return {{_b.data(), _len}, _size}; }

private:
    std::vector<uint8_t>& _b;
    // `_len` is the number of bytes written and `_size` the tracked buffer size; `_len` <= `_size`
    // <= `_b.size()` holds after every write.
    size_t _len = 0;
    size_t _size = 0;
};

// The stream memory of the calling thread, valid until its next write.
std::vector<uint8_t>& Room() {
    thread_local std::vector<uint8_t> room;
    // A collection with a huge capacity makes a huge stream; do not hold on to that.
    constexpr size_t kKeep = size_t{1} << 20;
    if (room.size() > kKeep) room = {};
    return room;
}

// Member type information of one member.
struct Member {
    // The defaults suit a plain 32-bit integer member, which needs just a name and `Primitive`.
    // `cls` is a view, so the string behind it must outlive the ClassRecord call.
    const char* name;
    BinaryType type;
    PrimitiveType prim = Int32;  // Primitive, PrimitiveArray
    std::string_view cls = {};   // SystemClass, Class
    int32_t library = 0;         // Class
};

// One type argument in its own brackets, with the library that defines it. Generic adds the outer
// pair, so a list name ends in two closing brackets.
std::string SystemArg(const char* cls) {
    return std::string("[") + cls + ", " + NrbfWriter::kSystemLibrary + "]";
}
std::string GameArg(const char* cls) {
    return std::string("[") + cls + ", " + NrbfWriter::kGameLibrary + "]";
}
std::string Generic(const char* cls, const std::string& args) {
    return std::string(cls) + "[" + args + "]";
}

// The generic class names, spelled out once.
const std::string kIntListName = Generic(kListClass, SystemArg(kInt32Class));
const std::string kBalloonListName = Generic(kListClass, GameArg(kBalloonClass));
const std::string kSeatListName = Generic(kListClass, GameArg(kGuestSeatClass));
const std::string kBalloonArrayName = std::string(kBalloonClass) + "[]";
const std::string kSeatArrayName = std::string(kGuestSeatClass) + "[]";
const std::string kComparerName = Generic(kComparerClass, SystemArg(kInt32Class));

// The names one dictionary type needs, built once from its value class; the key is the 32-bit
// integer class in each.
struct TableNames {
    explicit TableNames(const char* valueClass)
        : root(Generic(kDictionaryClass, SystemArg(kInt32Class) + "," + GameArg(valueClass))),
          pair(Generic(kPairClass, SystemArg(kInt32Class) + "," + GameArg(valueClass))),
          pairArray(pair + "[]"),
          value(valueClass) {}
    // Members are initialised in declaration order, and `pairArray` is built from `pair`, so
    // `pair` must stay ahead of it.
    std::string root, pair, pairArray;
    const char* value;
};
const TableNames kGuchiTableNames(kGuchiClass);
const TableNames kGuestTableNames(kGuestClass);

void Header(Out& o) {
    o.U8(SerializedStreamHeader);
    o.I32(1);   // root id
    o.I32(-1);  // header id
    o.I32(1);   // version 1.0
    o.I32(0);
}

// The id comes from the same numbering as the objects. This record has to precede the first class
// record that cites the id.
void Library(Out& o, int32_t id, const char* name) {
    o.U8(BinaryLibrary);
    o.I32(id);
    o.Str(name);
}

// A class record with full member information; `library` 0 writes the system variant.
void ClassRecord(Out& o, int32_t id, std::string_view name, std::initializer_list<Member> members,
                 int32_t library) {
    o.U8(library ? ClassWithMembersAndTypes : SystemClassWithMembersAndTypes);
    o.I32(id);
    o.Str(name);
    o.I32(static_cast<int32_t>(members.size()));
    // Three passes, since the layout wants all names, then all type bytes, then the extra type
    // details. Merging the loops would interleave them and make the record unreadable.
    for (const Member& m : members) o.Str(m.name);
    for (const Member& m : members) o.U8(m.type);
    for (const Member& m : members) {
        switch (m.type) {
            case Primitive:
            case PrimitiveArray:
                o.U8(m.prim);
                break;
            case SystemClass:
                o.Str(m.cls);
                break;
            case Class:
                o.Str(m.cls);
                o.I32(m.library);
                break;
            // Other member types carry no extra detail, so nothing is written for them.
            default:
                break;
        }
    }
    if (library) o.I32(library);
}

// Repeats a class without its description. `metadataId` must be the id of an earlier full record
// of that class, and the values follow in that record's member order.
void ClassWithIdRecord(Out& o, int32_t id, int32_t metadataId) {
    o.U8(ClassWithId);
    o.I32(id);
    o.I32(metadataId);
}

// The target may come later in the stream: roots refer to their arrays before those are written.
void Reference(Out& o, int32_t id) {
    o.U8(MemberReference);
    o.I32(id);
}

// Picks the shortest form: one null takes 1 byte, 2 to 255 take 2 bytes, 256 and more take 5.
// Callers skip the call when the count is 0.
void NullRun(Out& o, int32_t count) {
    if (count == 1) {
        o.U8(ObjectNull);
    } else if (count < 256) {
        o.U8(ObjectNullMultiple256);
        o.U8(static_cast<uint8_t>(count));
    } else {
        o.U8(ObjectNullMultiple);
        o.I32(count);
    }
}

// A single-dimension array of records of one class.
void ClassArrayHeader(Out& o, int32_t id, int32_t length, BinaryType type, std::string_view cls,
                      int32_t library) {
    // Exactly `length` items must follow this header directly; for a sparse array a null run
    // counts as that many items.
    o.U8(BinaryArray);
    o.I32(id);
    o.U8(SingleArray);
    o.I32(1);  // rank
    o.I32(length);
    o.U8(type);
    o.Str(cls);
    if (type == Class) o.I32(library);
}

// `system`: the element class is the runtime's, so no game library precedes the items.
void ListRoot(Out& o, std::string_view name, bool system, const Member& items, int32_t size,
              int32_t version) {
    ClassRecord(o, 1, name, {items, {"_size", Primitive}, {"_version", Primitive}}, 0);
    // The array's id is fixed in advance: 2 for a system element class, otherwise 3, because the
    // game library has taken 2. The caller must give the array that id.
    Reference(o, 2 + (system ? 0 : 1));
    o.I32(size);
    o.I32(version);
}

// The array can't be shorter than its contents, so a capacity of 0 with 3 items becomes 3. The
// comparison is done in 64 bits.
int32_t Capacity(int32_t capacity, size_t size) {
    return std::max<int64_t>(capacity, static_cast<int64_t>(size));
}

// The order must match the member list in the balloon WriteStream, as values carry no names.
void BalloonValues(Out& o, const Balloon& b) {
    o.I32(b.guestId);
    o.I32(b.guchiId);
    o.F32(b.totalTime);
    o.I32(b.price);
    o.F32(b.posX);
    o.F32(b.posY);
}

// Covers all members but the last, FeelLv, which the caller writes as an inline record straight
// after.
void SeatValues(Out& o, const GuestSeat& s) {
    o.I32(s.Id);
    o.I32(s.Energy);
    o.I32(s.Pop);
    o.I32(s.Collection);
    o.I32(s.Charge);
    o.F32(s.WaitingTime);
    o.F32(s.StayTime);
    o.Bool(s.IsFirstGuchiPop);
    o.I32(s.ExitConversationGuchiId);
}

// A `metadataId` of 0 marks the first record of the class, which brings the full description;
// `library` is used only then. GuestRecord works the same way, and WriteTable calls either through
// one signature.
void GuchiRecord(Out& o, int32_t id, int32_t metadataId, int32_t library, const Entity::Guchi& g) {
    if (metadataId)
        ClassWithIdRecord(o, id, metadataId);
    else
        ClassRecord(o, id, kGuchiClass,
                    {{"catchedCount", Primitive},
                     {"isRead", Primitive, Boolean},
                     {"isReadOnDiary", Primitive, Boolean}},
                    library);
    o.I32(g.catchedCount);
    o.Bool(g.isRead);
    o.Bool(g.isReadOnDiary);
}

void GuestRecord(Out& o, int32_t id, int32_t metadataId, int32_t library, const Entity::Guest& g) {
    if (metadataId)
        ClassWithIdRecord(o, id, metadataId);
    else
        ClassRecord(o, id, kGuestClass,
                    {{"catchedCount", Primitive},
                     {"isRead", Primitive, Boolean},
                     {"isCompleted", Primitive, Boolean},
                     {"isEventShown", Primitive, Boolean}},
                    library);
    o.I32(g.catchedCount);
    o.Bool(g.isRead);
    o.Bool(g.isCompleted);
    o.Bool(g.isEventShown);
}

// Ids: objects and libraries share one counter; the root is 1, the comparer 2, the pair
// array 3; each inline pair and record value takes the next number, negated, and the
// game library takes its number just before the first pair is written.
template <class V, class WriteValue>
NrbfWriter::Stream WriteTable(const StoredTable<V>& table, const TableNames& names,
                              WriteValue writeValue) {
    Out o(Room());
    Header(o);
    const std::string& comparer = kComparerName;
    const std::string& pair = names.pair;
    const std::string& root = names.root;
    const char* valueClass = names.value;
    // The test is on HashSize, not on the entry count. With a non-zero HashSize and no entries, an
    // array of length 0 is still written, without a library record.
    const bool hasPairs = table.HashSize() != 0;
    if (hasPairs)
        ClassRecord(o, 1, root,
                    {{"Version", Primitive},
                     {"Comparer", SystemClass, Int32, comparer},
                     {"HashSize", Primitive},
                     {"KeyValuePairs", SystemClass, Int32, names.pairArray}},
                    0);
    else
        ClassRecord(o, 1, root,
                    {{"Version", Primitive},
                     {"Comparer", SystemClass, Int32, comparer},
                     {"HashSize", Primitive}},
                    0);
    o.I32(table.Version());
    Reference(o, 2);
    o.I32(table.HashSize());
    if (hasPairs) Reference(o, 3);
    // The comparer has no members, so its record ends after the member count of 0.
    ClassRecord(o, 2, comparer, {}, 0);
    if (hasPairs) {
        ClassArrayHeader(o, 3, static_cast<int32_t>(table.size()), SystemClass, pair, 0);
        // Zero means "not written yet" for the two metadata ids, which works because ids start at
        // 4. Two entries give pair -4, library 5, value -6, then pair -7 and value -8.
        int32_t next = 4, pairMeta = 0, valueMeta = 0, library = 0;
        for (const auto& [key, value] : table) {
            int32_t pairId = -next++;
            if (!pairMeta) {
                library = next++;
                Library(o, library, NrbfWriter::kGameLibrary);
                ClassRecord(o, pairId, pair,
                            {{"key", Primitive}, {"value", Class, Int32, valueClass, library}}, 0);
                pairMeta = pairId;
            } else {
                ClassWithIdRecord(o, pairId, pairMeta);
            }
            o.I32(key);
            int32_t valueId = -next++;
            // Must directly follow the key, since the value is the pair's second member and is
            // stored in place.
            writeValue(o, valueId, valueMeta, library, value);
            if (!valueMeta) valueMeta = valueId;
        }
    }
    o.U8(MessageEnd);
    return o.Finish();
}

// The vector starts out zeroed, so copying the stream leaves the padding in place. The result no
// longer depends on the thread's memory.
std::vector<uint8_t> WithZeros(NrbfWriter::Stream s) {
    std::vector<uint8_t> out(s.bufferSize);
    std::memcpy(out.data(), s.bytes.data(), s.bytes.size());
    return out;
}

}  // namespace

NrbfWriter::Stream NrbfWriter::WriteStream(const IntList& list) {
    Out o(Room());
    Header(o);
    int32_t capacity = Capacity(list.capacity, list.items.size());
    ListRoot(o, kIntListName, true, {"_items", PrimitiveArray, Int32},
             static_cast<int32_t>(list.items.size()), list.version);
    o.U8(ArraySinglePrimitive);
    o.I32(2);
    // The array length is the capacity, while the root's `_size` holds the item count: 3 items
    // with capacity 4 give `_size` 3 and an array of 4 ending in a zero.
    o.I32(capacity);
    o.U8(Int32);
    o.Int32Array(list.items, capacity);
    o.U8(MessageEnd);
    return o.Finish();
}

// Ids: root 1, game library 2, item array 3, inline balloons -4, -5, ...
NrbfWriter::Stream NrbfWriter::WriteStream(const BalloonList& list) {
    Out o(Room());
    Header(o);
    Library(o, 2, kGameLibrary);
    int32_t capacity = Capacity(list.capacity, list.items.size());
    ListRoot(o, kBalloonListName, false, {"_items", Class, Int32, kBalloonArrayName, 2},
             static_cast<int32_t>(list.items.size()), list.version);
    ClassArrayHeader(o, 3, capacity, Class, kBalloonClass, 2);
    // Unused slots are written as full default balloons, not as nulls, so each slot costs a whole
    // record. Even with no items, slot 0 brings the class description if the capacity is above 0.
    const Balloon spare{};
    for (int32_t i = 0; i < capacity; ++i) {
        int32_t id = -(4 + i);
        if (i == 0)
            ClassRecord(o, id, kBalloonClass,
                        {{"guestId", Primitive},
                         {"guchiId", Primitive},
                         {"totalTime", Primitive, Single},
                         {"price", Primitive},
                         {"posX", Primitive, Single},
                         {"posY", Primitive, Single}},
                        2);
        else
            ClassWithIdRecord(o, id, -4);
        BalloonValues(o, static_cast<size_t>(i) < list.items.size() ? list.items[i] : spare);
    }
    o.U8(MessageEnd);
    return o.Finish();
}

// Ids: root 1, game library 2, item array 3, seats 4, 5, ... in slot order, then their
// inline feel levels continue the count, negated.
NrbfWriter::Stream NrbfWriter::WriteStream(const SeatList& list) {
    Out o(Room());
    Header(o);
    Library(o, 2, kGameLibrary);
    int32_t capacity = Capacity(list.capacity, list.items.size());
    ListRoot(o, kSeatListName, false, {"_items", Class, Int32, kSeatArrayName, 2},
             static_cast<int32_t>(list.items.size()), list.version);
    ClassArrayHeader(o, 3, capacity, Class, kGuestSeatClass, 2);
    // Seats are separate objects, so the array holds only references and null runs. Slots A, null,
    // null, B with capacity 8 give reference 4, a run of 2, reference 5 and a run of 4, leaving
    // `next` at 6.
    int32_t next = 4, nulls = 0;
    for (const auto& seat : list.items) {
        if (!seat) {
            ++nulls;
            continue;
        }
        if (nulls) NullRun(o, nulls);
        nulls = 0;
        Reference(o, next++);
    }
    // Spare slots join the trailing null run; counted, not walked, as a capacity can be huge.
    nulls += capacity - static_cast<int32_t>(list.items.size());
    if (nulls) NullRun(o, nulls);
    // The second pass must visit the seats in the same order as the first, so that `seatId` gives
    // each one the id its slot refers to. In the example, seat 4 gets level -6 and seat 5 gets
    // level -7.
    int32_t seatId = 4, seatMeta = 0, levelMeta = 0;
    for (const auto& seat : list.items) {
        if (!seat) continue;
        int32_t id = seatId++;
        if (!seatMeta) {
            ClassRecord(o, id, kGuestSeatClass,
                        {{"Id", Primitive},
                         {"Energy", Primitive},
                         {"Pop", Primitive},
                         {"Collection", Primitive},
                         {"Charge", Primitive},
                         {"WaitingTime", Primitive, Single},
                         {"StayTime", Primitive, Single},
                         {"IsFirstGuchiPop", Primitive, Boolean},
                         {"ExitConversationGuchiId", Primitive},
                         {"FeelLv", Class, Int32, kPopLevelClass, 2}},
                        2);
            seatMeta = id;
        } else {
            ClassWithIdRecord(o, id, seatMeta);
        }
        SeatValues(o, *seat);
        int32_t levelId = -next++;
        if (!levelMeta) {
            // The enum is stored as an object of its own class with a single integer member.
            ClassRecord(o, levelId, kPopLevelClass, {{"value__", Primitive}}, 2);
            levelMeta = levelId;
        } else {
            ClassWithIdRecord(o, levelId, levelMeta);
        }
        o.I32(static_cast<int32_t>(seat->FeelLv));
    }
    o.U8(MessageEnd);
    return o.Finish();
}

NrbfWriter::Stream NrbfWriter::WriteStream(const GuchiTable& table) {
    return WriteTable(table, kGuchiTableNames, GuchiRecord);
}

NrbfWriter::Stream NrbfWriter::WriteStream(const GuestTable& table) {
    return WriteTable(table, kGuestTableNames, GuestRecord);
}

std::vector<uint8_t> NrbfWriter::Write(const IntList& list) { return WithZeros(WriteStream(list)); }
std::vector<uint8_t> NrbfWriter::Write(const BalloonList& list) {
    return WithZeros(WriteStream(list));
}
std::vector<uint8_t> NrbfWriter::Write(const SeatList& list) {
    return WithZeros(WriteStream(list));
}
std::vector<uint8_t> NrbfWriter::Write(const GuchiTable& table) {
    return WithZeros(WriteStream(table));
}
std::vector<uint8_t> NrbfWriter::Write(const GuestTable& table) {
    return WithZeros(WriteStream(table));
}

}  // namespace Yorrel::SaveData
