/*
 * Turns one stored collection into JSON or back, in a single pass with nothing kept between calls.
 * RunNrbfCommand picks a pair of functions by the type name and hands them to Decode or Encode as
 * function pointers. Decoding runs text, bytes, collection, JSON through the ToJson overloads;
 * encoding runs the other way through the FromJson overloads and NrbfWriter. Faults in a decoded
 * stream come back as Expected values, while faults in the JSON are thrown by Bad and end in
 * Encode.
 */
#include "cli/nrbf_command.hpp"

#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>

#include "save/base64.hpp"
#include "save/nrbf_reader.hpp"
#include "save/nrbf_writer.hpp"

namespace {

using nlohmann::json;
using namespace Yorrel::SaveData;
using Entity::Balloon;
using Entity::GuestSeat;

// Works out to 1048576, a number the help text also spells out, so the two have to change
// together.
constexpr int64_t kMaxCapacity = 1 << 20;

const char* const kHelp = R"(usage: oden nrbf decode --type T    Base64 on stdin -> JSON on stdout
       oden nrbf encode --type T    JSON on stdin -> Base64 on stdout
T is one of list-int, list-balloon, list-guestseat, dict-guchi, dict-guest.

Lists:  {"items": [...], "capacity": 8, "version": 5}
        capacity and version are optional when encoding; without them the list is
        written as a fresh list that had each item added in turn. capacity is at
        most 1048576 (a list of the game holds a few dozen items).
Tables: {"entries": [{"key": 1, "value": {...}}, ...], "version": 3, "hashSize": 7}
        entries in enumeration order; version and hashSize optional as for lists.
Records, with their stored member names:
  list-balloon items:   {"guestId", "guchiId", "totalTime", "price", "posX", "posY"}
  list-guestseat items: {"Id", "Energy", "Pop", "Collection", "Charge", "WaitingTime",
                         "StayTime", "IsFirstGuchiPop", "ExitConversationGuchiId",
                         "FeelLv"} or null for an empty seat
  dict-guchi values:    {"catchedCount", "isRead", "isReadOnDiary"}
  dict-guest values:    {"catchedCount", "isRead", "isCompleted", "isEventShown"}
Floats are JSON numbers, or "NaN", "Infinity", "-Infinity", or "0x" and eight hex
digits giving the exact bits. A stream whose root is null decodes to null.
)";

// Bad input while reading JSON; caught at the command's top level only.
struct InputError {
    // Says where and what, such as "list.items[2].price: expected a whole number"; Encode puts the
    // command name in front.
    std::string message;
};

// The noreturn mark matters: Member dereferences its iterator right after a check that ends here,
// and FloatIn finishes with this call in place of a return.
[[noreturn]] void Bad(const std::string& message) { throw InputError{message}; }

// ---- JSON out ----

json FloatOut(float f) {
    // JSON has no NaN or infinity, and nlohmann would print them as null, so they leave as strings
    // that FloatIn reads back.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    if (std::isnan(f)) {
        // Only this one pattern may be called "NaN", because FloatIn turns that word into exactly
        // these bits. Another NaN keeps its sign and payload as hex: 0x7FC00000 leaves as
        // "0x7FC00000".
        if (bits == 0xFFC00000u) return "NaN";
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%08X", bits);
        return buf;
    }
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // Widening to double is exact, so narrowing in FloatIn gives the same float again. The price
    // is long digits: 0.1f prints as 0.10000000149011612.
    return static_cast<double>(f);
}

// The member names in each ToJson overload must match those its FromJson partner lists, or decoded
// output could not be encoded again.
json ToJson(const Balloon& b) {
    return {
        {"guestId", b.guestId}, {"guchiId", b.guchiId},     {"totalTime", FloatOut(b.totalTime)},
        {"price", b.price},     {"posX", FloatOut(b.posX)}, {"posY", FloatOut(b.posY)}};
}
// An empty seat becomes null and still takes its place in the array, so the seats after it keep
// their index.
json ToJson(const std::optional<GuestSeat>& s) {
    if (!s) return nullptr;
    return {{"Id", s->Id},
            {"Energy", s->Energy},
            {"Pop", s->Pop},
            {"Collection", s->Collection},
            {"Charge", s->Charge},
            {"WaitingTime", FloatOut(s->WaitingTime)},
            {"StayTime", FloatOut(s->StayTime)},
            {"IsFirstGuchiPop", s->IsFirstGuchiPop},
            {"ExitConversationGuchiId", s->ExitConversationGuchiId},
            {"FeelLv", static_cast<int>(s->FeelLv)}};
}
json ToJson(const Entity::Guchi& g) {
    return {
        {"catchedCount", g.catchedCount}, {"isRead", g.isRead}, {"isReadOnDiary", g.isReadOnDiary}};
}
json ToJson(const Entity::Guest& g) {
    return {{"catchedCount", g.catchedCount},
            {"isRead", g.isRead},
            {"isCompleted", g.isCompleted},
            {"isEventShown", g.isEventShown}};
}
// Lets ListJson treat plain integers like records. It has to be declared before that template: a
// built-in type gets no argument-dependent lookup, so a later overload would not be found.
json ToJson(int32_t v) { return v; }

template <class T>
json ListJson(const StoredList<T>& l) {
    // Made an array from the start, so an empty list prints as [] and not as null, which
    // ListFromJson would refuse.
    json items = json::array();
    for (const auto& item : l.items) items.push_back(ToJson(item));
    return {{"items", items}, {"capacity", l.capacity}, {"version", l.version}};
}

template <class V>
json TableJson(const StoredTable<V>& t) {
    // An array of key and value pairs, since the order of entries is part of what is stored. As
    // members of a JSON object they would be sorted as text, with "10" ahead of "2".
    json entries = json::array();
    for (const auto& [k, v] : t) entries.push_back({{"key", k}, {"value", ToJson(v)}});
    return {{"entries", entries}, {"version", t.Version()}, {"hashSize", t.HashSize()}};
}

// ---- JSON in ----

void OnlyMembers(const json& j, std::initializer_list<const char*> names,
                 const std::string& where) {
    // Refusing unknown names catches a misspelt optional member: "capcity" is reported, where
    // otherwise the default capacity would be used unnoticed. Absent members are not noticed here;
    // Member reports those that are required.
    if (!j.is_object()) Bad(where + ": expected an object");
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* n : names) known = known || k == n;
        if (!known) Bad(where + ": unknown member \"" + k + "\"");
    }
}

// The reference points into j and lives only as long as that document. Callers run OnlyMembers
// first, so j is known to be an object here.
const json& Member(const json& j, const char* name, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end()) Bad(where + ": missing \"" + name + "\"");
    return *it;
}

// Goes by how the number was written: 3 passes, but 3.0 and 1e3 are parsed as floating point and
// refused.
int32_t IntIn(const json& j, const std::string& where) {
    if (!j.is_number_integer()) Bad(where + ": expected a whole number");
    auto v = j.get<int64_t>();
    // Values above the signed 64-bit range wrap in the read above: 18446744073709551615 would
    // arrive as -1 and pass the signed check below. Testing the unsigned value first stops that.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT32_MAX))
        Bad(where + ": out of 32-bit range");
    if (v < INT32_MIN || v > INT32_MAX) Bad(where + ": out of 32-bit range");
    return static_cast<int32_t>(v);
}
int32_t IntIn(const json& j, const char* name, const std::string& where) {
    return IntIn(Member(j, name, where), where + "." + name);
}
bool BoolIn(const json& j, const char* name, const std::string& where) {
    const json& v = Member(j, name, where);
    if (!v.is_boolean()) Bad(where + "." + name + ": expected true or false");
    return v.get<bool>();
}
// Accepts every form FloatOut produces, plus hex bits for ordinary values, so "0x3F800000" is 1.0.
float FloatIn(const json& j, const char* name, const std::string& where) {
    const json& v = Member(j, name, where);
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "NaN")
            return -std::numeric_limits<float>::quiet_NaN();  // bits 0xFFC00000, as the runtime
                                                              // writes NaN
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        // Ten characters, the prefix and nothing but hex digits after it: with that settled, stoul
        // can neither throw nor give more than 32 bits.
        if (s.size() == 10 && s.rfind("0x", 0) == 0 &&
            s.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos) {
            auto bits = static_cast<uint32_t>(std::stoul(s.substr(2), nullptr, 16));
            float f;
            std::memcpy(&f, &bits, 4);
            return f;
        }
    }
    Bad(where + "." + name +
        ": expected a number, \"NaN\", \"Infinity\", \"-Infinity\" or 0x and eight hex digits");
}

// Gives integers the same call shape as the records, so that ListFromJson needs no special case
// for them.
void FromJson(const json& j, int32_t& v, const std::string& where) { v = IntIn(j, where); }
void FromJson(const json& j, Balloon& b, const std::string& w) {
    OnlyMembers(j, {"guestId", "guchiId", "totalTime", "price", "posX", "posY"}, w);
    b.guestId = IntIn(j, "guestId", w);
    b.guchiId = IntIn(j, "guchiId", w);
    b.totalTime = FloatIn(j, "totalTime", w);
    b.price = IntIn(j, "price", w);
    b.posX = FloatIn(j, "posX", w);
    b.posY = FloatIn(j, "posY", w);
}
void FromJson(const json& j, std::optional<GuestSeat>& s, const std::string& w) {
    if (j.is_null()) {
        s.reset();
        return;
    }
    OnlyMembers(j,
                {"Id", "Energy", "Pop", "Collection", "Charge", "WaitingTime", "StayTime",
                 "IsFirstGuchiPop", "ExitConversationGuchiId", "FeelLv"},
                w);
    // Filled apart from s, which is assigned only after every member has been read and checked.
    GuestSeat seat;
    seat.Id = IntIn(j, "Id", w);
    seat.Energy = IntIn(j, "Energy", w);
    seat.Pop = IntIn(j, "Pop", w);
    seat.Collection = IntIn(j, "Collection", w);
    seat.Charge = IntIn(j, "Charge", w);
    seat.WaitingTime = FloatIn(j, "WaitingTime", w);
    seat.StayTime = FloatIn(j, "StayTime", w);
    seat.IsFirstGuchiPop = BoolIn(j, "IsFirstGuchiPop", w);
    seat.ExitConversationGuchiId = IntIn(j, "ExitConversationGuchiId", w);
    seat.FeelLv = static_cast<Yorrel::Json::Entity::PopLevel>(IntIn(j, "FeelLv", w));
    s = seat;
}
void FromJson(const json& j, Entity::Guchi& g, const std::string& w) {
    OnlyMembers(j, {"catchedCount", "isRead", "isReadOnDiary"}, w);
    g.catchedCount = IntIn(j, "catchedCount", w);
    g.isRead = BoolIn(j, "isRead", w);
    g.isReadOnDiary = BoolIn(j, "isReadOnDiary", w);
}
void FromJson(const json& j, Entity::Guest& g, const std::string& w) {
    OnlyMembers(j, {"catchedCount", "isRead", "isCompleted", "isEventShown"}, w);
    g.catchedCount = IntIn(j, "catchedCount", w);
    g.isRead = BoolIn(j, "isRead", w);
    g.isCompleted = BoolIn(j, "isCompleted", w);
    g.isEventShown = BoolIn(j, "isEventShown", w);
}

// Builds the list by adding items in turn, so capacity and version already have the values of a
// freshly filled list when the JSON leaves them out. Stated values replace them after the last
// Add.
template <class T>
StoredList<T> ListFromJson(const json& j) {
    OnlyMembers(j, {"items", "capacity", "version"}, "list");
    const json& items = Member(j, "items", "list");
    if (!items.is_array()) Bad("list.items: expected an array");
    StoredList<T> list;
    for (size_t i = 0; i < items.size(); ++i) {
        T item{};
        FromJson(items[i], item, "list.items[" + std::to_string(i) + "]");
        list.Add(std::move(item));
    }
    if (j.contains("capacity")) {
        list.capacity = IntIn(j["capacity"], "list.capacity");
        // Also turns away negative numbers, as the item count is at least 0: an empty list may
        // state 0 but not -1, and five items need 5 or more.
        if (list.capacity < static_cast<int64_t>(list.items.size()))
            Bad("list.capacity: smaller than the number of items");
        // Every slot up to the capacity is written out, so a huge one asks for gigabytes.
        if (list.capacity > kMaxCapacity)
            Bad("list.capacity: " + std::to_string(list.capacity) + " is more than " +
                std::to_string(kMaxCapacity));
    }
    if (j.contains("version")) list.version = IntIn(j["version"], "list.version");
    return list;
}

// Keeps the entries twice. The table built by Add finds repeated keys and supplies the default
// version and hash size; the pairs hold the entries in input order for Restore.
template <class V>
StoredTable<V> TableFromJson(const json& j) {
    OnlyMembers(j, {"entries", "version", "hashSize"}, "table");
    const json& entries = Member(j, "entries", "table");
    if (!entries.is_array()) Bad("table.entries: expected an array");
    std::vector<std::pair<int32_t, V>> pairs;
    StoredTable<V> built;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string where = "table.entries[" + std::to_string(i) + "]";
        OnlyMembers(entries[i], {"key", "value"}, where);
        int32_t key = IntIn(entries[i], "key", where);
        V value{};
        FromJson(Member(entries[i], "value", where), value, where + ".value");
        if (!built.Add(key, value)) Bad(where + ": key " + std::to_string(key) + " given twice");
        pairs.emplace_back(key, value);
    }
    // With neither number stated, the table grown by Add is the answer. With only one stated, the
    // other is taken from that table.
    if (!j.contains("version") && !j.contains("hashSize")) return built;
    int32_t version =
        j.contains("version") ? IntIn(j["version"], "table.version") : built.Version();
    int32_t hashSize =
        j.contains("hashSize") ? IntIn(j["hashSize"], "table.hashSize") : built.HashSize();
    if (hashSize < 0) Bad("table.hashSize: negative");
    // A size of 0 is accepted only for a table without entries.
    if (hashSize == 0 && !pairs.empty()) Bad("table.hashSize: 0 with entries");
    // The result is dereferenced at once, so repeated keys, a negative size and a size of 0 with
    // entries are all turned away before this line.
    return *StoredTable<V>::Restore(version, hashSize, std::move(pairs));
}

// Checks everything before the first write, so a failure leaves out untouched and puts one message
// on err.
template <class C>
int Decode(std::istream& in, std::ostream& out, std::ostream& err,
           Expected<std::optional<C>> (*read)(std::span<const uint8_t>), json (*toJson)(const C&)) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        err << "nrbf decode: " << bytes.error() << "\n";
        return 2;
    }
    // Three outcomes: an error for an unreadable stream, an empty optional for a null root, or the
    // collection itself.
    auto value = read(*bytes);
    if (!value) {
        err << "nrbf decode: " << value.error() << "\n";
        return 2;
    }
    // The null is wrapped in json so that both arms of the conditional have the same type.
    out << (value->has_value() ? toJson(**value) : json(nullptr)).dump(2) << "\n";
    return 0;
}

// A document that is just null is refused here as not being an object, although Decode can print
// one.
template <class C>
int Encode(std::istream& in, std::ostream& out, std::ostream& err, C (*fromJson)(const json&)) {
    // With exceptions switched off, a syntax error gives a discarded value, tested next.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        err << "nrbf encode: standard input is not valid JSON\n";
        return 2;
    }
    // The whole text is built before anything is sent to out, so a failure in reading the JSON or
    // in writing the stream leaves no partial output.
    try {
        out << Base64::Encode(NrbfWriter::Write(fromJson(j))) << "\n";
    } catch (const InputError& e) {
        err << "nrbf encode: " << e.message << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        err << "nrbf encode: the collection is too large to write in memory\n";
        return 2;
    }
    return 0;
}

}  // namespace

int RunNrbfCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    // Looked for ahead of all other parsing, so help is given even beside wrong arguments, and
    // goes to out with status 0.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            out << kHelp;
            return 0;
        }
    std::string mode, type;
    for (size_t i = 0; i < args.size(); ++i) {
        // A --type at the very end has no value and falls through to the error below, as does a
        // second decode or encode. When --type is repeated, the last one counts.
        if (args[i] == "--type" && i + 1 < args.size()) {
            type = args[++i];
        } else if (mode.empty() && (args[i] == "decode" || args[i] == "encode")) {
            mode = args[i];
        } else {
            err << "nrbf: unexpected argument \"" << args[i] << "\"\n" << kHelp;
            return 2;
        }
    }
    if (mode.empty() || type.empty()) {
        err << "nrbf: need decode or encode and --type\n" << kHelp;
        return 2;
    }
    bool dec = mode == "decode";
    // The explicit collection type fixes both function pointers, so a reader paired with the
    // converter of another collection does not compile. A new type needs a branch here and a line
    // in the help.
    if (type == "list-int")
        return dec ? Decode<IntList>(in, out, err, NrbfReader::ReadIntList, ListJson<int32_t>)
                   : Encode<IntList>(in, out, err, ListFromJson<int32_t>);
    if (type == "list-balloon")
        return dec ? Decode<BalloonList>(in, out, err, NrbfReader::ReadBalloonList,
                                         ListJson<Balloon>)
                   : Encode<BalloonList>(in, out, err, ListFromJson<Balloon>);
    if (type == "list-guestseat")
        return dec ? Decode<SeatList>(in, out, err, NrbfReader::ReadSeatList,
                                      ListJson<std::optional<GuestSeat>>)
                   : Encode<SeatList>(in, out, err, ListFromJson<std::optional<GuestSeat>>);
    if (type == "dict-guchi")
        return dec ? Decode<GuchiTable>(in, out, err, NrbfReader::ReadGuchiTable,
                                        TableJson<Entity::Guchi>)
                   : Encode<GuchiTable>(in, out, err, TableFromJson<Entity::Guchi>);
    if (type == "dict-guest")
        return dec ? Decode<GuestTable>(in, out, err, NrbfReader::ReadGuestTable,
                                        TableJson<Entity::Guest>)
                   : Encode<GuestTable>(in, out, err, TableFromJson<Entity::Guest>);
    // Reached before any input has been read.
    err << "nrbf: unknown type \"" << type << "\"\n" << kHelp;
    return 2;
}
