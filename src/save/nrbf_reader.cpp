/*
 * Turns the bytes of one saved collection into a typed list or table in two passes. Parser reads
 * the whole stream into a Graph without following references, because a reference may name an
 * object that comes later. Mapper then starts at the root and checks class names, members and
 * types against the Shapes while the Map functions fill the result. ReadGraph runs both passes
 * over a per-thread Workspace, and each public reader is one call of it with its own mapping.
 * Failures travel as false plus the first message stored, and a null root succeeds without a
 * collection.
 */
#include "save/nrbf_reader.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "save/nrbf_format.hpp"
#include "save/nrbf_writer.hpp"

namespace Yorrel::SaveData {

namespace {

using namespace Nrbf;
using Entity::Balloon;
using Entity::GuestSeat;

// ---------------------------------------------------------------------------------------
// [SECTION] The record graph: every record of the stream, types unresolved.

// Names are views into the input bytes, which outlive the graph.
struct MemberType {
    // Object stands for "no declared class". The prim field is read for Primitive and
    // PrimitiveArray, and cls for SystemClass and Class; the remaining kinds leave both at their
    // defaults.
    uint8_t binary = Object;
    uint8_t prim = 0;
    std::string_view cls;
};

// One class description, shared by all records that use it. A later ClassWithId record carries
// just its own id and the id of an earlier record of the class, and takes its member names and
// types from here.
struct ClassInfo {
    std::string_view name;
    uint32_t first = 0;  // range of Graph::memberNames (and of Graph::memberTypes if typed)
    uint32_t count = 0;
    bool typed = false;
    // A Balloon with declared types gives 24: three Int32 and three Single members of 4 bytes
    // each. A single member of another kind, or a record without types, leaves -1 and sends
    // ClassValues down its slower path.
    int64_t fixedBytes = -1;  // when every member is a fixed-size primitive: their bytes
};

// One member of a class record or one entry of an object array. Obj points at a nested node that
// has already been read, while Ref keeps the raw object id until Mapper::Resolve looks it up.
struct Value {
    enum Kind : uint8_t { Null, Prim, Ref, Obj } kind = Null;
    uint8_t prim = 0;
    // A run of 13 nulls is stored as one Value with count 13. The other kinds keep 1, so ObjArray
    // can add up counts without looking at the kind.
    int32_t count = 1;   // Null: array slots covered
    uint64_t bits = 0;   // Prim: raw little-endian bits of fixed-size primitives
    int32_t target = 0;  // Ref: object id; Obj: index into Graph::objects
};

// One object of the stream that has an id. Class and ObjArray nodes own a contiguous range of the
// value pool, a PrimArray leaves its elements in the input, and a String keeps no text, since no
// collection mapped here has a text member.
struct Node {
    enum Kind : uint8_t { Class, PrimArray, ObjArray, String } kind = Class;
    int32_t info = -1;   // Class: index into Graph::infos
    uint32_t first = 0;  // Class: members; ObjArray: elements with null runs folded,
    uint32_t count = 0;  //   as a range of Graph::values
    // The number of slots declared, which can exceed count: three records followed by a run of 13
    // nulls have length 16 but count 4.
    int32_t length = 0;  // arrays
    MemberType element;  // arrays: declared element type
    size_t data = 0;     // PrimArray: input offset of the first element
};

// Nodes, values and class infos refer to one another by index rather than by pointer, because the
// vectors move their contents as they grow during parsing.
struct Graph {
    std::vector<Node> nodes;
    std::vector<Value> values;
    std::vector<ClassInfo> infos;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;
    std::vector<std::pair<int32_t, int32_t>>
        byId;  // (object id, node), sorted once the stream is read
    int32_t rootId = 0;

    // Works only once Parser::Finish has sorted byId. Pairing the id with the smallest node number
    // makes the search land on the first entry for that id, if there is one; an unknown id gives
    // nullptr.
    const int32_t* Find(int32_t id) const {
        auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, INT32_MIN));
        return it != byId.end() && it->first == id ? &it->second : nullptr;
    }
    std::span<const std::string_view> Members(const ClassInfo& info) const {
        return {memberNames.data() + info.first, info.count};
    }
    // Clearing a vector keeps its capacity, which is what lets the next read on this thread do
    // without most allocations.
    void Clear() {
        nodes.clear();
        values.clear();
        infos.clear();
        memberNames.clear();
        memberTypes.clear();
        byId.clear();
        rootId = 0;
    }
};

struct Shape;
// Enough for the largest shape, the guest seat with its 10 members. The Shape constructor asserts
// this limit, so a wider class needs a larger number here.
constexpr size_t kMaxShapeMembers = 12;

// A class record matched against a shape: where each of the shape's members sits in it.
struct Fields {
    const Node* node = nullptr;
    const Shape* shape = nullptr;
    // Indexed by the member's place in the shape and holding its place in the record: at[1] == 2
    // says that the shape's second member is the record's third value. Nothing in it depends on
    // the particular node, so Expect can reuse it for all records of one class info.
    std::array<int8_t, kMaxShapeMembers> at{};  // -1: an optional member the record lacks
};

// Stream ids to small numbers. Streams hold a handful of libraries and class records, so a
// short list is searched first; hostile streams with many fall through to an ordered map,
// whose lookups chosen ids cannot make slow.
class IdMap {
public:
    // The result points into the map's own storage, and a later Add or Set may move it, so callers
    // copy the number out before they read on.
    const int32_t* Find(int32_t id) const {
        for (const auto& [k, v] : _few)
            if (k == id) return &v;
        auto it = _many.find(id);
        return it == _many.end() ? nullptr : &it->second;
    }
    /// False (and no change) if the id is present.
    bool Add(int32_t id, int32_t value) {
        if (Find(id)) return false;
        // The first eight ids stay in the short list and the ninth and later ones go to the
        // ordered map. An id never moves from one to the other, so Find and Set have to look in
        // both.
        if (_few.size() < kFew)
            _few.emplace_back(id, value);
        else
            _many.emplace(id, value);
        return true;
    }
    // Unlike Add this replaces an existing entry. A class record that repeats an object id
    // therefore gets through here, and it is Finish that refuses the stream for the doubled id.
    void Set(int32_t id, int32_t value) {
        for (auto& [k, v] : _few)
            if (k == id) {
                v = value;
                return;
            }
        if (auto it = _many.find(id); it != _many.end()) {
            it->second = value;
            return;
        }
        Add(id, value);
    }
    void Clear() {
        _few.clear();
        _many.clear();
    }

private:
    static constexpr size_t kFew = 8;
    std::vector<std::pair<int32_t, int32_t>> _few;
    std::map<int32_t, int32_t> _many;
};

// What a read needs besides its input, kept from read to read on each thread so a read of
// a typical save allocates little more than the collection it returns.
struct Workspace {
    Graph graph;
    std::vector<Value> scratch;  // values of the records being read, innermost on top
    IdMap libraries;
    IdMap metadata;               // object id -> class info
    std::vector<Fields> checked;  // the first record of each class info and shape met

    // Has to run before each read: the names in the graph are views into the previous input, and
    // the entries in checked point at nodes of the previous graph.
    void Clear() {
        graph.Clear();
        scratch.clear();
        libraries.Clear();
        metadata.Clear();
        checked.clear();
    }
    // A hostile stream may have grown the buffers far beyond any save; give that back.
    void Trim() {
        // Capacities are added up rather than sizes, because capacity is what survives a Clear.
        // Above 1 MiB (1,048,576 bytes) the whole workspace is replaced by an empty one, and the
        // next read allocates afresh.
        constexpr size_t kKeep = size_t{1} << 20;
        size_t held =
            graph.nodes.capacity() * sizeof(Node) + graph.values.capacity() * sizeof(Value) +
            graph.infos.capacity() * sizeof(ClassInfo) +
            graph.memberNames.capacity() * sizeof(std::string_view) +
            graph.memberTypes.capacity() * sizeof(MemberType) +
            graph.byId.capacity() * sizeof(graph.byId[0]) + scratch.capacity() * sizeof(Value);
        if (held > kKeep) *this = Workspace();
    }
};

// Fixed byte size of a primitive, 0 for the variable-size ones, -1 if not a primitive.
int PrimSize(uint8_t t) {
    // Callers act on the sign. A positive size lets the bytes be taken at once, 0 sends Prim to
    // work out the length from the data, and -1 makes PrimType refuse the code, which is also how
    // Null and PrimString are turned away.
    switch (t) {
        case Boolean:
        case Byte:
        case SByte:
            return 1;
        case Int16:
        case UInt16:
            return 2;
        case Int32:
        case UInt32:
        case Single:
            return 4;
        case Double:
        case Int64:
        case UInt64:
        case TimeSpan:
        case DateTime:
            return 8;
        case Char:
        case Decimal:
            return 0;
        default:
            return -1;
    }
}

// Assembles the number byte by byte, so neither the byte order of the machine nor the alignment of
// p matters. The bytes 2C 01 00 00 with size 4 give 300. The caller must have made sure that size
// bytes, at most 8, are there.
uint64_t LittleEndian(const uint8_t* p, int size) {
    uint64_t bits = 0;
    for (int i = 0; i < size; ++i) bits |= uint64_t(p[i]) << (8 * i);
    return bits;
}

// Record, ClassValues and ObjArray call one another for nested objects, so this bounds the call
// stack. With everything nested in place a table of typed records reaches depth 3: dictionary at
// 0, pair array at 1, pair at 2, record at 3.
constexpr int kMaxDepth = 32;

// Reads the stream once from front to back. On success a method leaves _pos just past what it
// read; on failure it has stored a message and returns false, and each caller passes the false on
// without trying to recover.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, Workspace& work)
        : _b(bytes),
          _g(work.graph),
          _scratch(work.scratch),
          _libraries(work.libraries),
          _metadata(work.metadata) {
        // Most records are a few dozen bytes; this avoids regrowing for typical saves.
        _g.nodes.reserve(bytes.size() / 32 + 4);
        _g.values.reserve(bytes.size() / 8 + 4);
        _scratch.reserve(64);
    }

    // The header takes 17 bytes: the type byte, then root id, header id, major and minor version
    // as Int32. The header id is read just to get past it. After that, top-level objects and
    // library records follow until the end record.
    bool Run() {
        uint8_t t = 0;
        int32_t headerId, major, minor;
        if (!U8(t)) return false;
        if (t != SerializedStreamHeader)
            return Fail("not a binary object stream (no stream header)");
        if (!I32(_g.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0)
            return Fail("unsupported stream version " + std::to_string(major) + "." +
                        std::to_string(minor));
        for (;;) {
            size_t at = _pos;
            if (!Need(1)) return false;
            // Looked at but not consumed, since Record reads the type byte itself. End and library
            // records are handled here because they yield no value, while Record promises exactly
            // one.
            uint8_t next = _b[_pos];
            if (next == MessageEnd) {
                ++_pos;
                return Finish();
            }
            if (next == BinaryLibrary) {
                ++_pos;
                if (!Library()) return false;
                continue;
            }
            if (!Record(Where::Top, 0)) return false;
            // The value on the stack is needed just to learn what was read. Popping it loses
            // nothing: the node is already in the graph under its id, where the root lookup or a
            // reference can find it.
            Value::Kind kind = _scratch.back().kind;
            _scratch.pop_back();
            if (kind != Value::Obj) return FailAt(at, "top-level record is not an object");
        }
    }

    Graph& graph() { return _g; }

    bool Finish() {
        // Sorting serves two ends: Graph::Find needs the order for its binary search, and equal
        // ids become neighbours. Ids read as 5, 3, 5 become 3, 5, 5, and the loop reports 5.
        std::sort(_g.byId.begin(), _g.byId.end());
        for (size_t i = 1; i < _g.byId.size(); ++i)
            if (_g.byId[i].first == _g.byId[i - 1].first)
                return Fail("object id " + std::to_string(_g.byId[i].first) + " given twice");
        return true;
    }
    const std::string& error() const { return _error; }

private:
    enum class Where { Top, Member, Element };

    bool FailAt(size_t at, const std::string& message) {
        // The first message wins, as it was raised closest to the cause. Callers may therefore
        // call Fail on their way out without hiding it.
        if (_error.empty()) _error = message + " at byte " + std::to_string(at);
        return false;
    }
    // Reports the current position, which can lie behind the byte that caused the trouble. Methods
    // that want to name the start of a record or number save it as `at` and use FailAt.
    bool Fail(const std::string& message) { return FailAt(_pos, message); }
    bool Need(uint64_t n) {
        // Subtracting instead of adding n to _pos keeps a huge n from wrapping around; _pos never
        // passes the end, so the difference cannot go below zero. Negative numbers must be refused
        // before they get here, which is what Count is for.
        if (_b.size() - _pos < n) [[unlikely]]
            return EndsEarly();
        return true;
    }
    // Kept out of line so the checks above stay small enough to inline everywhere.
    [[gnu::noinline, gnu::cold]] bool EndsEarly() { return Fail("stream ends early"); }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = _b[_pos++];
        return true;
    }
    bool I32(int32_t& v) {
        if (!Need(4)) return false;
        uint32_t u = uint32_t(_b[_pos]) | uint32_t(_b[_pos + 1]) << 8 |
                     uint32_t(_b[_pos + 2]) << 16 | uint32_t(_b[_pos + 3]) << 24;
        _pos += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Count(int32_t& v, const char* what) {
        size_t at = _pos;
        if (!I32(v)) return false;
        if (v < 0) return FailAt(at, std::string("negative ") + what);
        return true;
    }
    bool Str(std::string_view& s) {
        size_t at = _pos;
        uint32_t len = 0;
        // The length comes in groups of 7 bits, lowest first, and the top bit of a byte says that
        // another follows. The bytes AC 02 give 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            uint8_t byte;
            if (!U8(byte)) return false;
            // The fifth byte may add 3 bits at most, which caps the length at 2^31 - 1. It also
            // ends the loop, because a value up to 07 has no continuation bit.
            if (shift == 28 && byte > 0x07) return FailAt(at, "bad string length");
            len |= uint32_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) break;
        }
        if (!Need(len)) return false;
        // No copy is made: the name stays a view into the input, which has to outlive the graph.
        s = std::string_view(reinterpret_cast<const char*>(_b.data() + _pos), len);
        _pos += len;
        return true;
    }
    bool Prim(uint8_t type, uint64_t& bits) {
        int size = PrimSize(type);
        if (size < 0) return Fail("invalid primitive type " + std::to_string(type));
        if (size > 0) {
            if (!Need(size)) return false;
            bits = LittleEndian(_b.data() + _pos, size);
            _pos += size;
            return true;
        }
        if (type == Decimal) {
            std::string_view s;
            return Str(s);
        }
        uint8_t lead;  // Char: one UTF-8 sequence
        if (!U8(lead)) return false;
        // The high bits of the first byte tell how many more belong to the character: E3 is
        // followed by two. A byte such as 80, which can only continue a character, matches no
        // pattern and is refused.
        int more = lead < 0x80           ? 0
                   : (lead >> 5) == 0x6  ? 1
                   : (lead >> 4) == 0xE  ? 2
                   : (lead >> 3) == 0x1E ? 3
                                         : -1;
        if (more < 0) return Fail("bad character");
        if (!Need(more)) return false;
        _pos += more;
        bits = lead;
        return true;
    }
    bool PrimType(uint8_t& t) {
        if (!U8(t)) return false;
        if (PrimSize(t) < 0) return Fail("invalid primitive type " + std::to_string(t));
        return true;
    }

    bool Library() {
        int32_t id;
        std::string_view name;
        size_t at = _pos;
        if (!I32(id) || !Str(name)) return false;
        // Only the presence of the id is of use later, when KnownLibrary checks a class against
        // it; the library's name is read and dropped.
        if (!_libraries.Add(id, 0))
            return FailAt(at, "library id " + std::to_string(id) + " given twice");
        return true;
    }
    // A class may name only a library whose record has already been read, so the order in the
    // stream matters here, unlike for object references.
    bool KnownLibrary() {
        size_t at = _pos;
        int32_t id;
        if (!I32(id)) return false;
        if (!_libraries.Find(id)) return FailAt(at, "unknown library id " + std::to_string(id));
        return true;
    }

    bool Register(int32_t id, int32_t node, size_t at) {
        // A root id of 0 stands for a null root in Mapper::Root, so no object may carry that
        // number.
        if (id == 0) return FailAt(at, "object id 0");
        _g.byId.emplace_back(id, node);  // duplicates are found after sorting, in Finish()
        return true;
    }

    // Returns an index because adding a node can move all the others. A Node reference taken
    // before this call must not be used after it.
    int32_t NewNode(Node::Kind kind) {
        _g.nodes.emplace_back();
        _g.nodes.back().kind = kind;
        return static_cast<int32_t>(_g.nodes.size() - 1);
    }

    bool MemberTypes(ClassInfo& info) {
        size_t n = info.count;
        auto& types = _g.memberTypes;
        types.resize(info.first + n);
        // The stream lists all type bytes first and then the extra details of those that need
        // them, hence two loops. A table entry with an Int32 key and a record value gives 0, 4,
        // then 8 for Int32, then the class name and library id.
        for (size_t i = info.first; i < info.first + n; ++i) {
            if (!U8(types[i].binary)) return false;
            if (types[i].binary > PrimitiveArray)
                return Fail("invalid member type " + std::to_string(types[i].binary));
        }
        for (size_t i = info.first; i < info.first + n; ++i) {
            MemberType& m = types[i];
            switch (m.binary) {
                case Primitive:
                case PrimitiveArray:
                    if (!PrimType(m.prim)) return false;
                    if (m.prim == Null || m.prim == PrimString)
                        return Fail("invalid primitive member type");
                    break;
                case SystemClass:
                    if (!Str(m.cls)) return false;
                    break;
                case Class:
                    if (!Str(m.cls) || !KnownLibrary()) return false;
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    // Reads one record (after any library records in front of it) and pushes its value on
    // the scratch stack. Values are handed over there rather than through a return value:
    // reading a small struct back right after it was written field by field stalls.
    bool Record(Where where, int depth) {
        // Checked before anything is read, so that each way of nesting, by member or by array
        // element, passes through this one test.
        if (depth > kMaxDepth) return Fail("objects nested too deeply");
        for (;;) {
            size_t at = _pos;
            uint8_t t;
            if (!U8(t)) return false;
            switch (t) {
                case BinaryLibrary:
                    if (where == Where::Top) return FailAt(at, "misplaced library record");
                    if (!Library()) return false;
                    // A library record may stand in front of the record that needs it and is not a
                    // value itself, so the loop goes round for the real one.
                    continue;
                case ClassWithId:
                    return ClassWithIdRecord(depth, at);
                case SystemClassWithMembers:
                case ClassWithMembers:
                case SystemClassWithMembersAndTypes:
                case ClassWithMembersAndTypes:
                    return ClassRecord(t, depth, at);
                case BinaryObjectString:
                    return StringRecord(at);
                case BinaryArray:
                    return BinaryArrayRecord(depth, at);
                case ArraySinglePrimitive:
                    return SinglePrimitiveArrayRecord(at);
                case ArraySingleObject:
                case ArraySingleString:
                    return SingleObjectArrayRecord(t, depth, at);
                case MemberPrimitiveTyped:
                    return PrimitiveRecord(where, at);
                case MemberReference:
                    return ReferenceRecord(where, at);
                case ObjectNull:
                    if (where == Where::Top) return FailAt(at, "misplaced null record");
                    _scratch.push_back({Value::Null, 0, 1, 0, 0});
                    return true;
                case ObjectNullMultiple256:
                case ObjectNullMultiple:
                    return NullRunRecord(t, where, at);
                // A proper end record is taken by Run before it calls here, so meeting one now
                // means that an object or array is still incomplete.
                case MessageEnd:
                    return FailAt(at, "end record inside an object");
                case SerializedStreamHeader:
                    return FailAt(at, "second stream header");
                case MethodCall:
                case MethodReturn:
                    return FailAt(at, "remote call record in save data");
                default:
                    return FailAt(at, "unknown record type " + std::to_string(t));
            }
        }
    }

    // Each record reader below starts after the record's type byte; `at` is where that byte was.

    bool ClassWithIdRecord(int depth, size_t at) {
        int32_t id, meta;
        if (!I32(id) || !I32(meta)) return false;
        const int32_t* info = _metadata.Find(meta);
        if (!info)
            return FailAt(at, "class record refers to unknown metadata id " + std::to_string(meta));
        // The index is handed over by value, since reading the members may add class records and
        // move the map's storage.
        return ClassValues(id, *info, depth, at);
    }

    bool ClassRecord(uint8_t t, int depth, size_t at) {
        ClassInfo info;
        int32_t id, count;
        if (!I32(id) || !Str(info.name) || !Count(count, "member count")) return false;
        if (!Need(count)) return false;  // each name takes a byte at least
        // Member names and types of all records share two pools, kept in step: an untyped
        // record's types are left empty, so a typed record's range means the same in both.
        info.first = static_cast<uint32_t>(_g.memberNames.size());
        info.count = static_cast<uint32_t>(count);
        _g.memberNames.resize(info.first + info.count);
        for (int32_t i = 0; i < count; ++i)
            if (!Str(_g.memberNames[info.first + i])) return false;
        info.typed = t == SystemClassWithMembersAndTypes || t == ClassWithMembersAndTypes;
        if (!info.typed)
            _g.memberTypes.resize(_g.memberNames.size());
        else if (!MemberTypes(info))
            return false;
        if (info.typed) {
            // Adds up the sizes and gives up at the first member without a fixed one. A complaint
            // record runs 4, 5, 6 for an Int32 and two Booleans. A class without members, such as
            // the comparer, stays at 0 and still counts as fixed.
            info.fixedBytes = 0;
            for (uint32_t i = info.first; i < info.first + info.count && info.fixedBytes >= 0;
                 ++i) {
                const MemberType& m = _g.memberTypes[i];
                int size = m.binary == Primitive ? PrimSize(m.prim) : 0;
                info.fixedBytes = size > 0 ? info.fixedBytes + size : -1;
            }
        }
        // The library id comes after the types, so this check cannot move up. System classes have
        // no such field, and reading one for them would swallow the first four bytes of their
        // values.
        if ((t == ClassWithMembers || t == ClassWithMembersAndTypes) && !KnownLibrary())
            return false;
        _g.infos.push_back(info);
        auto index = static_cast<int32_t>(_g.infos.size() - 1);
        // Entered before the members are read, so that a record nested inside this one can already
        // refer to its class description.
        _metadata.Set(id, index);
        return ClassValues(id, index, depth, at);
    }

    bool StringRecord(size_t at) {
        int32_t id;
        std::string_view s;
        if (!I32(id) || !Str(s)) return false;
        int32_t node = NewNode(Node::String);
        if (!Register(id, node, at)) return false;
        _scratch.push_back({Value::Obj, 0, 1, 0, node});
        return true;
    }

    bool BinaryArrayRecord(int depth, size_t at) {
        int32_t id, rank, length;
        uint8_t shape;
        if (!I32(id) || !U8(shape) || !I32(rank)) return false;
        // With rank fixed at 1 a single length follows, and for the offset shape a single lower
        // bound after it. Other ranks would need more fields than are read here.
        if ((shape != SingleArray && shape != SingleOffsetArray) || rank != 1)
            return FailAt(at, "only single-dimension arrays are save data");
        if (!Count(length, "array length")) return false;
        if (shape == SingleOffsetArray) {
            int32_t lower;
            if (!I32(lower)) return false;
            if (lower != 0) return FailAt(at, "array with a lower bound");
        }
        MemberType element;
        if (!U8(element.binary)) return false;
        if (element.binary > PrimitiveArray) return Fail("invalid element type");
        if (element.binary == Primitive || element.binary == PrimitiveArray) {
            if (!PrimType(element.prim)) return false;
        } else if (element.binary == SystemClass) {
            if (!Str(element.cls)) return false;
        } else if (element.binary == Class) {
            if (!Str(element.cls) || !KnownLibrary()) return false;
        }
        // Primitive elements are packed one after another without record bytes. For all other
        // element types, arrays of arrays included, each slot is a record of its own and goes
        // through Record.
        if (element.binary == Primitive) return PrimArray(id, length, element.prim, at);
        return ObjArray(id, length, std::move(element), depth, at);
    }

    bool SinglePrimitiveArrayRecord(size_t at) {
        int32_t id, length;
        uint8_t prim;
        if (!I32(id) || !Count(length, "array length") || !PrimType(prim)) return false;
        return PrimArray(id, length, prim, at);
    }

    bool SingleObjectArrayRecord(uint8_t t, int depth, size_t at) {
        int32_t id, length;
        if (!I32(id) || !Count(length, "array length")) return false;
        MemberType element;
        // These arrays declare no element class, so the later checks for an array of records turn
        // them down even if their contents would fit.
        element.binary = t == ArraySingleObject ? Object : String;
        return ObjArray(id, length, std::move(element), depth, at);
    }

    bool PrimitiveRecord(Where where, size_t at) {
        if (where == Where::Top) return FailAt(at, "misplaced primitive record");
        uint8_t prim;
        if (!PrimType(prim)) return false;
        if (prim == Null || prim == PrimString) return FailAt(at, "invalid primitive type");
        uint64_t bits;
        if (!Prim(prim, bits)) return false;
        _scratch.push_back({Value::Prim, prim, 1, bits, 0});
        return true;
    }

    bool ReferenceRecord(Where where, size_t at) {
        if (where == Where::Top) return FailAt(at, "misplaced reference record");
        int32_t id;
        if (!I32(id)) return false;
        // The id is not looked up yet, as its object may still be ahead in the stream: a list can
        // refer to an item array that follows it. An id that never turns up is reported by
        // Resolve.
        _scratch.push_back({Value::Ref, 0, 1, 0, id});
        return true;
    }

    bool NullRunRecord(uint8_t t, Where where, size_t at) {
        // A member needs exactly one value, or the values of a record would no longer line up with
        // its member names. Only array slots can be covered several at a time.
        if (where != Where::Element) return FailAt(at, "null run outside an array");
        int32_t count;
        if (t == ObjectNullMultiple256) {
            uint8_t c;
            if (!U8(c)) return false;
            count = c;
        } else if (!I32(count)) {
            return false;
        }
        // Zero would cover no slot, and a negative count would move the fill count in ObjArray
        // backwards.
        if (count <= 0) return FailAt(at, "empty null run");
        _scratch.push_back({Value::Null, 0, count, 0, 0});
        return true;
    }

    bool ClassValues(int32_t id, int32_t info, int depth, size_t at) {
        int32_t node = NewNode(Node::Class);
        _g.nodes[node].info = info;
        if (!Register(id, node, at)) return false;
        // A copy, not a reference: nested class records add to the infos vector and may move it
        // while the members are being read.
        const ClassInfo ci = _g.infos[info];
        // One length check covers the whole record, so the loop below can read without asking
        // again. If too few bytes are left, the slower path is taken instead and reports where the
        // stream ends.
        if (ci.fixedBytes >= 0 && _b.size() - _pos >= static_cast<uint64_t>(ci.fixedBytes)) {
            // Plain values (most records): nothing can nest, so they go straight to the pool.
            Node& n = _g.nodes[node];
            n.first = static_cast<uint32_t>(_g.values.size());
            n.count = ci.count;
            _g.values.resize(n.first + ci.count);
            Value* v = _g.values.data() + n.first;
            for (uint32_t i = ci.first; i < ci.first + ci.count; ++i, ++v) {
                uint8_t prim = _g.memberTypes[i].prim;
                int size = PrimSize(prim);
                *v = {Value::Prim, prim, 1, LittleEndian(_b.data() + _pos, size), 0};
                _pos += size;
            }
            _scratch.push_back({Value::Obj, 0, 1, 0, node});
            return true;
        }
        // Values go on the scratch stack as they are read (nested records push and pop above
        // them), so a record claiming many members costs memory only for what is really there.
        size_t base = _scratch.size();
        for (size_t i = 0; i < ci.count; ++i) {
            // Indexed on each turn: a nested record may grow the pool.
            const MemberType* type = ci.typed ? &_g.memberTypes[ci.first + i] : nullptr;
            // A member declared as primitive is stored as bare bytes. Other declared types, and
            // all members of a record without types, come as complete records with their own type
            // byte.
            if (type && type->binary == Primitive) {
                uint8_t prim = type->prim;
                int size = PrimSize(prim);
                uint64_t bits;
                if (size > 0 && _b.size() - _pos >= static_cast<size_t>(size)) {
                    bits = LittleEndian(_b.data() + _pos, size);
                    _pos += size;
                } else if (!Prim(prim, bits)) {
                    return false;
                }
                _scratch.push_back({Value::Prim, prim, 1, bits, 0});
            } else {
                // Each successful call leaves exactly one value on the stack, and as a member it
                // cannot be a null run. The values above base therefore match the member names one
                // to one when Keep takes them.
                if (!Record(Where::Member, depth + 1)) return false;
            }
        }
        Keep(node, base);
        _scratch.push_back({Value::Obj, 0, 1, 0, node});
        return true;
    }

    // Moves the values above `base` on the scratch stack into the pool as the node's range.
    void Keep(int32_t node, size_t base) {
        // The range is contiguous because nested nodes have already moved their own values into
        // the pool and left just one Obj value each on the stack.
        _g.nodes[node].first = static_cast<uint32_t>(_g.values.size());
        _g.nodes[node].count = static_cast<uint32_t>(_scratch.size() - base);
        _g.values.insert(_g.values.end(), _scratch.begin() + static_cast<ptrdiff_t>(base),
                         _scratch.end());
        _scratch.resize(base);
    }

    bool PrimArray(int32_t id, int32_t length, uint8_t prim, size_t at) {
        if (prim == Null || prim == PrimString) return FailAt(at, "invalid primitive array type");
        int32_t node = NewNode(Node::PrimArray);
        if (!Register(id, node, at)) return false;
        Node& a = _g.nodes[node];
        a.length = length;
        a.element.binary = Primitive;
        a.element.prim = prim;
        // The elements stay in the input, and just their offset is noted; ReadIntList decodes them
        // when it needs them. A long list of numbers thus costs one node here, not a Value per
        // element.
        a.data = _pos;
        int size = PrimSize(prim);
        if (size > 0) {
            // Multiplied in 64 bits: the largest length times 8 is about 17 billion and would not
            // fit in 32. Once this passes, all elements are known to lie within the input.
            if (!Need(uint64_t(length) * size)) return false;
            _pos += size_t(length) * size;
        } else {
            uint64_t bits;
            // Elements of varying length have no computable end, so each is read just to move _pos
            // past it.
            for (int32_t i = 0; i < length; ++i)
                if (!Prim(prim, bits)) return false;
        }
        _scratch.push_back({Value::Obj, 0, 1, 0, node});
        return true;
    }

    bool ObjArray(int32_t id, int32_t length, MemberType element, int depth, size_t at) {
        int32_t node = NewNode(Node::ObjArray);
        if (!Register(id, node, at)) return false;
        _g.nodes[node].length = length;
        _g.nodes[node].element = std::move(element);
        size_t base = _scratch.size();
        int64_t filled = 0;
        // Counts slots, not records. For length 16, three records and a run of 13 take filled
        // through 1, 2, 3 to 16, leaving four values. Memory thus follows what the stream really
        // holds rather than the length it declares.
        while (filled < length) {
            size_t elementAt = _pos;
            if (!Record(Where::Element, depth + 1)) return false;
            int32_t covers = _scratch.back().count;
            if (covers > length - filled)
                return FailAt(elementAt, "null run past the end of the array");
            filled += covers;
        }
        Keep(node, base);
        _scratch.push_back({Value::Obj, 0, 1, 0, node});
        return true;
    }

    std::span<const uint8_t> _b;
    size_t _pos = 0;
    Graph& _g;
    std::vector<Value>& _scratch;
    IdMap& _libraries;  // library id -> 0
    IdMap& _metadata;
    std::string _error;
};

// ---------------------------------------------------------------------------------------
// [SECTION] Mapping the record graph onto the one collection asked for.

// "Name`2[[A, lib],[B, lib]]" -> "Name`2" and {"A", "B"}.
bool SplitGeneric(std::string_view name, std::string_view& base,
                  std::vector<std::string_view>& args) {
    args.clear();
    // A name without brackets is not generic and counts as a success with no arguments, so plain
    // class names can take the same path.
    size_t open = name.find('[');
    base = name.substr(0, open);
    if (open == std::string_view::npos) return true;
    if (name.size() < open + 2 || name.back() != ']') return false;
    // Takes off the outer brackets: "List`1[[System.Int32, lib]]" leaves "[System.Int32, lib]",
    // one bracketed group per argument.
    std::string_view inner = name.substr(open + 1, name.size() - open - 2);
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c == '[') {
            // Only an outermost bracket starts an argument, so a generic argument with brackets of
            // its own stays in one piece.
            if (depth++ == 0) start = i + 1;
        } else if (c == ']') {
            if (--depth < 0) return false;
            if (depth == 0) {
                std::string_view arg = inner.substr(start, i - start);
                int d = 0;
                size_t cut = arg.size();
                // Looks for the comma that ends the type name and begins the library. Commas
                // inside nested brackets belong to the argument's own arguments and are passed
                // over.
                for (size_t j = 0; j < arg.size(); ++j) {
                    if (arg[j] == '[')
                        ++d;
                    else if (arg[j] == ']')
                        --d;
                    else if (arg[j] == ',' && d == 0) {
                        cut = j;
                        break;
                    }
                }
                std::string_view typeName = arg.substr(0, cut);
                while (!typeName.empty() && typeName.back() == ' ') typeName.remove_suffix(1);
                args.push_back(typeName);
            }
        } else if (depth == 0 && c != ',' && c != ' ') {
            return false;
        }
    }
    // A bracket left open fails as well; the loop itself can only notice one closed too often.
    return depth == 0;
}

// One class the mapping accepts: its generic base and type arguments, and its member names
// (the required ones first). Mapping code names a member by its place in this list.
struct Shape {
    Shape(std::string_view base_, std::vector<std::string_view> args_,
          std::vector<std::string_view> required_, std::vector<std::string_view> optional_ = {})
        : base(base_), args(std::move(args_)), required(required_.size()) {
        members = std::move(required_);
        // Optional members follow the required ones, so a place below `required` is enough to tell
        // the two apart, and Expect can check for missing members in one short loop.
        members.insert(members.end(), optional_.begin(), optional_.end());
        assert(members.size() <= kMaxShapeMembers && "Fields holds too few member places");
        // The full name as the runtime and NrbfWriter write it, so the usual stream is
        // accepted by one comparison; any other spelling is split and compared by parts.
        written = std::string(base);
        if (!args.empty()) {
            written += '[';
            for (size_t i = 0; i < args.size(); ++i) {
                // The runtime writes each argument with its library, and the library is chosen by
                // this prefix: System.Int32 gets the system library and the game's record classes
                // get the game library.
                bool system = args[i].substr(0, 7) == "System.";
                written += (i ? ",[" : "[") + std::string(args[i]) + ", " +
                           (system ? NrbfWriter::kSystemLibrary : NrbfWriter::kGameLibrary) + "]";
            }
            written += ']';
        }
    }
    // These views refer to string literals, which last as long as the program; a shape built from
    // temporary strings would be left with dangling names.
    std::string_view base;
    std::vector<std::string_view> args;
    std::vector<std::string_view> members;
    size_t required;
    std::string written;

    bool Names(std::string_view name) const {
        if (name == written) return true;
        std::string_view gotBase;
        std::vector<std::string_view> gotArgs;
        // The split drops everything after the type name, so the library part is not compared: the
        // same class written with another library text is still accepted.
        return SplitGeneric(name, gotBase, gotArgs) && gotBase == base && gotArgs == args;
    }
};

// Gives typed access to the finished graph. Expect has to succeed first, as it ties a node to a
// shape and fills the Fields; Int, Float, Bool and Member then pick values by their place in that
// shape.
class Mapper {
public:
    Mapper(const Graph& g, std::span<const uint8_t> bytes, std::vector<Fields>& checked)
        : _g(g), _bytes(bytes), _checked(checked) {}

    const std::string& error() const { return _error; }
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // The root node, or nullptr for a null root.
    bool Root(const Node*& root) {
        root = nullptr;
        if (_g.rootId == 0) return true;
        const int32_t* node = _g.Find(_g.rootId);
        if (!node) return Fail("root object " + std::to_string(_g.rootId) + " is missing");
        root = &_g.nodes[*node];
        return true;
    }

    // The object a value stands for; nullptr for null.
    bool Resolve(const Value& v, const Node*& out, std::string_view what) {
        out = nullptr;
        switch (v.kind) {
            case Value::Null:
                // Null is a success here, and the caller decides what it means: Expect refuses it,
                // while the seat list takes it as an empty slot.
                return true;
            case Value::Obj:
                out = &_g.nodes[v.target];
                return true;
            case Value::Ref: {
                const int32_t* node = _g.Find(v.target);
                if (!node)
                    return Fail(std::string(what) + " refers to missing object " +
                                std::to_string(v.target));
                out = &_g.nodes[*node];
                return true;
            }
            default:
                return Fail(std::string(what) + " is a primitive, not an object");
        }
    }

    std::string_view ClassName(const Node& n) const { return _g.infos[n.info].name; }

    // A class record of exactly this class with exactly these members; `f` then finds them.
    bool Expect(const Node* n, const Shape& shape, Fields& f, std::string_view what) {
        if (!n) return Fail(std::string(what) + " is null");
        if (n->kind != Node::Class) return Fail(std::string(what) + " is not a class record");
        // Records sharing metadata (every entry after the first) are checked once.
        for (const Fields& c : _checked)
            if (c.node->info == n->info && c.shape == &shape) {
                // Member places depend on the class info alone, so the earlier result holds once
                // its node is swapped. Shapes are compared by address, so each must be one lasting
                // object and not rebuilt per call.
                f = c;
                f.node = n;
                return true;
            }
        std::string_view name = ClassName(*n);
        if (!shape.Names(name))
            return Fail(std::string(what) + " has class " + Shorten(name) + ", not " +
                        std::string(shape.base));
        f.node = n;
        f.shape = &shape;
        f.at.fill(-1);
        auto members = _g.Members(_g.infos[n->info]);
        for (size_t m = 0; m < members.size(); ++m) {
            // Matching goes by name, so the record may list its members in any order. If a guest
            // record began with isRead and then catchedCount, at[0] would be 1 and at[1] would be
            // 0.
            auto known = std::find(shape.members.begin(), shape.members.end(), members[m]);
            if (known == shape.members.end())
                return Fail(std::string(what) + " has an unexpected member " + Shorten(members[m]));
            int8_t& at = f.at[known - shape.members.begin()];
            if (at >= 0)
                return Fail(std::string(what) + " has member " + std::string(members[m]) +
                            " twice");
            // Fits in one byte: each member must be known and none may repeat, so m stays below
            // the 12 places a shape can have.
            at = static_cast<int8_t>(m);
        }
        // Members beyond `required` may be absent and keep -1, which Has and Member take into
        // account.
        for (size_t r = 0; r < shape.required; ++r)
            if (f.at[r] < 0)
                return Fail(std::string(what) + " lacks member " + std::string(shape.members[r]));
        _checked.push_back(f);
        return true;
    }

    bool Has(const Fields& f, size_t member) const { return f.at[member] >= 0; }

    const Value& Member(const Fields& f, size_t member) const {
        // A missing optional member reads like a stored null. Has is there for callers that need
        // to tell the two apart.
        static const Value kNull;
        return f.at[member] < 0 ? kNull : _g.values[f.node->first + f.at[member]];
    }

    bool PrimMember(const Fields& f, size_t member, uint8_t prim, uint64_t& bits) {
        const Value& v = Member(f, member);
        // The type has to match exactly: an Int16 is not widened to the Int32 asked for. A null or
        // nested record in this place fails the same way.
        if (v.kind != Value::Prim || v.prim != prim) [[unlikely]]
            return WrongType(f, member);
        bits = v.bits;
        return true;
    }
    [[gnu::noinline, gnu::cold]] bool WrongType(const Fields& f, size_t member) {
        return Fail("member " + std::string(f.shape->members[member]) + " of " +
                    BaseName(ClassName(*f.node)) + " has the wrong type");
    }
    bool Int(const Fields& f, size_t member, int32_t& out) {
        uint64_t bits = 0;
        if (!PrimMember(f, member, Int32, bits)) return false;
        // The bits were read as unsigned, so the sign comes back with the narrowing: FF FF FF FF
        // is 4294967295 and becomes -1, as in an unset ExitConversationGuchiId.
        out = static_cast<int32_t>(static_cast<uint32_t>(bits));
        return true;
    }
    bool Float(const Fields& f, size_t member, float& out) {
        uint64_t bits = 0;
        if (!PrimMember(f, member, Single, bits)) return false;
        auto u = static_cast<uint32_t>(bits);
        // Copies the bit pattern instead of converting the number: 3F800000 has to become 1.0 and
        // not 1065353216.
        std::memcpy(&out, &u, 4);
        return true;
    }
    bool Bool(const Fields& f, size_t member, bool& out) {
        uint64_t bits = 0;
        if (!PrimMember(f, member, Boolean, bits)) return false;
        out = bits != 0;
        return true;
    }

    // The array node behind a member: an array of records whose declared element class is
    // the shape's class.
    bool RecordArray(const Value& v, const Shape& element, const Node*& out,
                     std::string_view what) {
        if (!Resolve(v, out, what)) return false;
        if (!out) return Fail(std::string(what) + " is null");
        // This looks at the element class the array declares. The records themselves are checked
        // one at a time by Expect, since a slot may still hold an object of another class.
        if (out->kind != Node::ObjArray ||
            (out->element.binary != Class && out->element.binary != SystemClass))
            return Fail(std::string(what) + " is not an array of records");
        if (!element.Names(out->element.cls))
            return Fail(std::string(what) + " holds " + Shorten(out->element.cls) + ", not " +
                        std::string(element.base));
        return true;
    }

    // Calls f(slot value) for the first `count` slots of an object array (nulls one by one).
    template <class F>
    bool Slots(const Node& array, int32_t count, F f) {
        int32_t done = 0;
        for (uint32_t k = 0; k < array.count; ++k) {
            const Value& v = _g.values[array.first + k];
            if (done >= count) break;
            // A folded run is handed out slot by slot but not past count. Two records and a run of
            // 3 with count 4 give record, record, null, null. The first false from f ends the walk
            // and is passed on.
            int32_t n = v.kind == Value::Null ? v.count : 1;
            for (int32_t i = 0; i < n && done < count; ++i, ++done)
                if (!f(v)) return false;
        }
        return true;
    }

    // A list shape's members: _items, _size, _version.
    bool ListRoot(const Node* root, const Shape& list, int32_t& size, int32_t& version,
                  const Node*& items, std::string_view what) {
        Fields f;
        if (!Expect(root, list, f, what)) return false;
        // The numbers are places in the list shapes, which all name _items, _size and _version in
        // that order; changing one of them means changing these as well.
        if (!Int(f, 1, size) || !Int(f, 2, version)) return false;
        if (!Resolve(Member(f, 0), items, std::string(what) + " items")) return false;
        if (!items) return Fail(std::string(what) + " has no item array");
        if (items->kind != Node::PrimArray && items->kind != Node::ObjArray)
            return Fail(std::string(what) + " items are not an array");
        // The array is as long as the list's capacity, so 3 entries in an array of 16 are normal.
        // The readers rely on this check when they loop up to size without testing the array
        // length again.
        if (size < 0 || size > items->length)
            return Fail(std::string(what) + " size " + std::to_string(size) +
                        " does not fit its array");
        return true;
    }

    std::span<const uint8_t> bytes() const { return _bytes; }

    bool HasNull(const Node& array) const {
        // Covers the whole array, including the spare slots behind the list's size. A long null
        // run is a single value here, so it costs one step.
        for (uint32_t k = 0; k < array.count; ++k)
            if (_g.values[array.first + k].kind == Value::Null) return true;
        return false;
    }

private:
    // "System.Collections.Generic.List`1[[...]]" -> "List`1".
    static std::string BaseName(std::string_view s) {
        // The arguments go first, because their names contain dots too and the last dot would
        // otherwise be found inside them.
        std::string_view base = s.substr(0, s.find('['));
        size_t dot = base.rfind('.');
        return std::string(dot == std::string_view::npos ? base : base.substr(dot + 1));
    }
    static std::string Shorten(std::string_view s) {
        // Names come straight from the input and can be very long, so a message quotes no more
        // than 80 characters of one.
        return s.size() > 80 ? std::string(s.substr(0, 80)) + "..." : std::string(s);
    }

    const Graph& _g;
    std::span<const uint8_t> _bytes;
    std::string _error;
    std::vector<Fields>& _checked;  // the first record of each class info and shape met
};

// A plain comparison is enough for classes without type arguments. Pair classes have arguments and
// go through RecordArray, which can also split the name.
bool IsRecordArray(const Node& n, const char* cls) {
    return n.kind == Node::ObjArray &&
           (n.element.binary == Class || n.element.binary == SystemClass) && n.element.cls == cls;
}

// ---------------------------------------------------------------------------------------
// [SECTION] The five collections.

const Shape kIntListShape(kListClass, {kInt32Class}, {"_items", "_size", "_version"});
const Shape kBalloonListShape(kListClass, {kBalloonClass}, {"_items", "_size", "_version"});
const Shape kSeatListShape(kListClass, {kGuestSeatClass}, {"_items", "_size", "_version"});
const Shape kBalloonShape(kBalloonClass, {},
                          {"guestId", "guchiId", "totalTime", "price", "posX", "posY"});
// MapSeat reads these members by number, from 0 for Id to 9 for FeelLv, so a change of order here
// has to be repeated there.
const Shape kSeatShape(kGuestSeatClass, {},
                       {"Id", "Energy", "Pop", "Collection", "Charge", "WaitingTime", "StayTime",
                        "IsFirstGuchiPop", "ExitConversationGuchiId", "FeelLv"});
// An enum value is stored as a small record of its own, with its number in this one member.
const Shape kPopLevelShape(kPopLevelClass, {}, {"value__"});
const Shape kGuchiShape(kGuchiClass, {}, {"catchedCount", "isRead", "isReadOnDiary"});
const Shape kGuestShape(kGuestClass, {}, {"catchedCount", "isRead", "isCompleted", "isEventShown"});
const Shape kComparerShape(kComparerClass, {kInt32Class}, {});

// The dictionary of one record class and its entries.
struct TableShapes {
    // Places 0 to 2 are required and KeyValuePairs at place 3 is optional, because a dictionary
    // with HashSize 0 comes without it. MapTable holds the two against each other.
    explicit TableShapes(const char* valueClass)
        : root(kDictionaryClass, {kInt32Class, valueClass}, {"Version", "Comparer", "HashSize"},
               {"KeyValuePairs"}),
          pair(kPairClass, {kInt32Class, valueClass}, {"key", "value"}),
          what(std::string("table of ") + valueClass) {}
    Shape root, pair;
    std::string what;
};
const TableShapes kGuchiTableShapes(kGuchiClass);
const TableShapes kGuestTableShapes(kGuestClass);

template <class C>
using Read = Expected<std::optional<C>>;

// One for all five readers: it holds only buffers between reads, never anything a read
// leaves for the next.
Workspace& TheWorkspace() {
    // Each thread has its own, so reads on different threads need no lock. On one thread a read
    // must not start inside another, as it would clear the graph the outer one is still using.
    thread_local Workspace work;
    return work;
}

// Parses and maps; `map` fills the collection from a non-null root.
template <class C, class MapFn>
Read<C> ReadGraph(std::span<const uint8_t> bytes, MapFn map) {
    Workspace& work = TheWorkspace();
    work.Clear();
    // The destructor trims on every way out, failures included. The guard is declared before the
    // parser and mapper, so it is destroyed after them and they never refer to a replaced
    // workspace.
    struct TrimAfter {
        Workspace& w;
        ~TrimAfter() { w.Trim(); }
    } trim{work};
    Parser parser(bytes, work);
    if (!parser.Run()) return Read<C>::Fail(parser.error());
    Mapper m(work.graph, bytes, work.checked);
    const Node* root;
    if (!m.Root(root)) return Read<C>::Fail(m.error());
    // A saved null is not an error: the caller gets success without a collection and can tell it
    // apart from a stream that could not be read.
    if (!root) return Read<C>::Ok(std::nullopt);
    C out;
    // A half-filled collection is dropped with this return, so callers see either the complete
    // result or the message.
    if (!map(m, root, out)) return Read<C>::Fail(m.error());
    return Read<C>::Ok(std::move(out));
}

bool MapBalloon(Mapper& m, const Node* n, Balloon& b) {
    // The chain below stops at the first failure, and Expect has to stand first because Int and
    // Float read through the Fields it fills. The numbers are places in kBalloonShape.
    Fields f;
    return m.Expect(n, kBalloonShape, f, "balloon") && m.Int(f, 0, b.guestId) &&
           m.Int(f, 1, b.guchiId) && m.Float(f, 2, b.totalTime) && m.Int(f, 3, b.price) &&
           m.Float(f, 4, b.posX) && m.Float(f, 5, b.posY);
}

bool MapSeat(Mapper& m, const Node* n, GuestSeat& s) {
    Fields f;
    if (!m.Expect(n, kSeatShape, f, "guest seat")) return false;
    if (!(m.Int(f, 0, s.Id) && m.Int(f, 1, s.Energy) && m.Int(f, 2, s.Pop) &&
          m.Int(f, 3, s.Collection) && m.Int(f, 4, s.Charge) && m.Float(f, 5, s.WaitingTime) &&
          m.Float(f, 6, s.StayTime) && m.Bool(f, 7, s.IsFirstGuchiPop) &&
          m.Int(f, 8, s.ExitConversationGuchiId)))
        return false;
    const Node* level;
    Fields lf;
    int32_t value;
    // The level is an object, so it is resolved before it can be checked; nested in place or given
    // by reference, it ends up as the same kind of node. A null level is refused by Expect.
    if (!m.Resolve(m.Member(f, 9), level, "FeelLv") ||
        !m.Expect(level, kPopLevelShape, lf, "FeelLv") || !m.Int(lf, 0, value))
        return false;
    s.FeelLv = static_cast<Json::Entity::PopLevel>(value);
    return true;
}

bool MapGuchi(Mapper& m, const Node* n, Entity::Guchi& g) {
    Fields f;
    return m.Expect(n, kGuchiShape, f, "complaint record") && m.Int(f, 0, g.catchedCount) &&
           m.Bool(f, 1, g.isRead) && m.Bool(f, 2, g.isReadOnDiary);
}

bool MapGuest(Mapper& m, const Node* n, Entity::Guest& g) {
    Fields f;
    return m.Expect(n, kGuestShape, f, "guest record") && m.Int(f, 0, g.catchedCount) &&
           m.Bool(f, 1, g.isRead) && m.Bool(f, 2, g.isCompleted) && m.Bool(f, 3, g.isEventShown);
}

template <class V, class MapValue>
bool MapTable(Mapper& m, const Node* root, const TableShapes& shapes, MapValue mapValue,
              StoredTable<V>& out) {
    const std::string& what = shapes.what;
    Fields f;
    if (!m.Expect(root, shapes.root, f, what)) return false;
    int32_t version, hashSize;
    if (!m.Int(f, 0, version) || !m.Int(f, 2, hashSize)) return false;
    const Node* comparer;
    Fields cf;
    // The comparer adds nothing to the result but has to be the one for Int32 keys and have no
    // members. A null or different one means the table was not keyed the way StoredTable expects.
    if (!m.Resolve(m.Member(f, 1), comparer, "comparer") ||
        !m.Expect(comparer, kComparerShape, cf, "comparer"))
        return false;
    if (hashSize < 0) return m.Fail(what + " has a negative HashSize");
    const Node* pairs = nullptr;
    // A member that is missing and one that is stored as null both leave pairs null, and the two
    // checks below treat them alike.
    if (m.Has(f, 3) && !m.Resolve(m.Member(f, 3), pairs, "KeyValuePairs")) return false;
    // The runtime silently drops entries stored without buckets; losing them is worse than
    // refusing.
    if (hashSize == 0 && pairs) return m.Fail(what + " has entries but HashSize 0");
    if (hashSize != 0 && !pairs) return m.Fail(what + " lacks its KeyValuePairs");
    std::vector<std::pair<int32_t, V>> entries;
    if (pairs) {
        if (!m.RecordArray(m.Member(f, 3), shapes.pair, pairs, "KeyValuePairs")) return false;
        // Reserves by stored values, not by the declared length, so the memory asked for follows
        // the records really present.
        entries.reserve(static_cast<size_t>(pairs->count));
        // Every slot has to hold a pair: a null among them reaches Expect and fails as a null
        // table entry, which also ends a long null run at its first slot.
        bool ok = m.Slots(*pairs, pairs->length, [&](const Value& v) {
            const Node* pair;
            Fields pf;
            if (!m.Resolve(v, pair, "table entry") ||
                !m.Expect(pair, shapes.pair, pf, "table entry"))
                return false;
            int32_t key;
            const Node* value;
            V record;
            // The value may be null at this point, since Resolve allows it; the record mapper's
            // own Expect then refuses it.
            if (!m.Int(pf, 0, key) || !m.Resolve(m.Member(pf, 1), value, "table value") ||
                !mapValue(m, value, record))
                return false;
            entries.emplace_back(key, record);
            return true;
        });
        if (!ok) return false;
    }
    // Entries are passed on in stream order together with the stored version and hash size, so the
    // table is rebuilt from what was saved and not by fresh insertions.
    auto restored = StoredTable<V>::Restore(version, hashSize, std::move(entries));
    if (!restored) return m.Fail(what + " holds a key twice");
    out = std::move(*restored);
    return true;
}

}  // namespace

Expected<std::optional<IntList>> NrbfReader::ReadIntList(std::span<const uint8_t> bytes) {
    return ReadGraph<IntList>(bytes, [](Mapper& m, const Node* root, IntList& out) {
        int32_t size, version;
        const Node* items;
        if (!m.ListRoot(root, kIntListShape, size, version, items, "list of Int32")) return false;
        if (items->kind != Node::PrimArray || items->element.prim != Int32)
            return m.Fail("list of Int32 items are not Int32s");
        // Capacity comes from the array and the number of items from the list: an array of 8 with
        // size 5 gives capacity 8 and five items. The values in the spare slots are not looked at.
        out.capacity = items->length;
        out.version = version;
        out.items.resize(size);
        // No length check is needed in the loop: PrimArray has made sure that length * 4 bytes
        // follow this offset, and ListRoot that size is not above length.
        const uint8_t* p = m.bytes().data() + items->data;
        for (int32_t i = 0; i < size; ++i, p += 4)
            out.items[i] = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 |
                                                uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        return true;
    });
}

Expected<std::optional<BalloonList>> NrbfReader::ReadBalloonList(std::span<const uint8_t> bytes) {
    return ReadGraph<BalloonList>(bytes, [](Mapper& m, const Node* root, BalloonList& out) {
        int32_t size, version;
        const Node* items;
        if (!m.ListRoot(root, kBalloonListShape, size, version, items, "list of Balloon"))
            return false;
        if (!IsRecordArray(*items, kBalloonClass))
            return m.Fail("list of Balloon items are not Balloon records");
        // Balloons are values: an empty slot anywhere means the stream is not a Balloon array
        // (and would let a few bytes claim a huge capacity).
        if (m.HasNull(*items)) return m.Fail("balloon array has an empty slot");
        out.capacity = items->length;
        out.version = version;
        // With null runs ruled out above, the array has one stored value per slot, so size cannot
        // exceed the number of records in the stream.
        out.items.reserve(size);
        return m.Slots(*items, size, [&](const Value& v) {
            const Node* n;
            Balloon b;
            if (!m.Resolve(v, n, "balloon") || !MapBalloon(m, n, b)) return false;
            out.items.push_back(b);
            return true;
        });
    });
}

Expected<std::optional<SeatList>> NrbfReader::ReadSeatList(std::span<const uint8_t> bytes) {
    return ReadGraph<SeatList>(bytes, [](Mapper& m, const Node* root, SeatList& out) {
        int32_t size, version;
        const Node* items;
        if (!m.ListRoot(root, kSeatListShape, size, version, items, "list of GuestSeat"))
            return false;
        if (!IsRecordArray(*items, kGuestSeatClass))
            return m.Fail("list of GuestSeat items are not GuestSeat records");
        // Null runs let a few bytes claim many entries; no real seat list comes near this.
        if (static_cast<size_t>(size) > m.bytes().size())
            return m.Fail("list of GuestSeat claims more entries than it holds");
        out.capacity = items->length;
        out.version = version;
        out.items.reserve(size);
        return m.Slots(*items, size, [&](const Value& v) {
            const Node* n;
            if (!m.Resolve(v, n, "guest seat")) return false;
            if (!n) {
                // An empty seat keeps its place in the list, so the guests after it do not move
                // up: guest, null, guest gives three entries.
                out.items.emplace_back();
                return true;
            }
            GuestSeat s;
            if (!MapSeat(m, n, s)) return false;
            out.items.emplace_back(s);
            return true;
        });
    });
}

Expected<std::optional<GuchiTable>> NrbfReader::ReadGuchiTable(std::span<const uint8_t> bytes) {
    return ReadGraph<GuchiTable>(bytes, [](Mapper& m, const Node* root, GuchiTable& out) {
        // HashSize 0 without pairs gives an empty table, whereas a null root has already been
        // answered by ReadGraph with no table at all.
        return MapTable(m, root, kGuchiTableShapes, MapGuchi, out);
    });
}

Expected<std::optional<GuestTable>> NrbfReader::ReadGuestTable(std::span<const uint8_t> bytes) {
    return ReadGraph<GuestTable>(bytes, [](Mapper& m, const Node* root, GuestTable& out) {
        // Takes the same path as the complaint table; the shapes and the record mapper are the
        // only differences, and they have to name the same record class.
        return MapTable(m, root, kGuestTableShapes, MapGuest, out);
    });
}

}  // namespace Yorrel::SaveData
