/*
 * Converts between text lines and the five collection types, and drives the C# peer with such
 * lines. Build parses one line into the AnyCollection variant and Dump prints a collection as one
 * line, so tests can compare whole collections as strings. Dump's list lines can be fed back to
 * Build; its table lines cannot, since Build expects operations where Dump prints contents.
 * MonoPeer::Start has to succeed before Run, which exchanges lines with the peer through files in
 * the folder Start made.
 */
#pragma once
// Test support: the value-line format shared with the C# peer in mono/NrbfPeer.cs, and a
// runner that compiles and calls the peer. Lines look like
//   list-int <capacity> <version> <item>...
//   list-balloon <capacity> <version> (<guestId> <guchiId> <totalTime> <price> <posX> <posY>)...
//   list-guestseat <capacity> <version> (null | <10 fields in stored order>)...
//   dict-guchi|dict-guest <op>...    ops: +k <fields> add, =k <fields> set, -k remove, clear
// Floats are written as the hex of their bits (0x3F800000), bools as 0/1. The peer
// decodes to the same list form, and tables to "<kind> <version> <hashsize> (<key> <fields>)...".
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "save/stored_collections.hpp"

namespace nrbf_test {

using namespace Yorrel::SaveData;
using Yorrel::SaveData::Entity::Balloon;
using Yorrel::SaveData::Entity::GuestSeat;

using AnyCollection = std::variant<IntList, BalloonList, SeatList, GuchiTable, GuestTable>;

inline std::string KindOf(const AnyCollection& c) {
    // Indexed by the variant's alternative number, so the names must stay in the order of
    // AnyCollection's types: a BalloonList is alternative 1 and gives "list-balloon".
    static const char* kinds[] = {"list-int", "list-balloon", "list-guestseat", "dict-guchi",
                                  "dict-guest"};
    return kinds[c.index()];
}

inline std::string Hex(float f) {
    uint32_t u;
    // Copying the bits keeps what decimal text would lose, such as the sign of zero and the
    // payload of a NaN. 1.0f gives "0x3F800000".
    std::memcpy(&u, &f, 4);
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", u);
    return buf;
}

inline float FromHex(const std::string& s) {
    // Skips the "0x" and parses as unsigned, because patterns with the sign bit set, such as
    // 0xFFC00000, exceed the signed 32-bit range.
    auto u = static_cast<uint32_t>(std::stoul(s.substr(2), nullptr, 16));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

inline std::string Dump(const AnyCollection& any) {
    std::ostringstream o;
    o << KindOf(any);
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            // The branches have to be chosen at compile time: each names members that the other
            // collection types lack, so a plain if would not compile for all five.
            if constexpr (std::is_same_v<C, GuchiTable> || std::is_same_v<C, GuestTable>) {
                o << ' ' << c.Version() << ' ' << c.HashSize();
                for (const auto& [k, v] : c) {
                    o << ' ' << k << ' ' << v.catchedCount << ' ' << v.isRead;
                    if constexpr (std::is_same_v<C, GuchiTable>)
                        o << ' ' << v.isReadOnDiary;
                    else
                        o << ' ' << v.isCompleted << ' ' << v.isEventShown;
                }
            } else {
                o << ' ' << c.capacity << ' ' << c.version;
                for (const auto& item : c.items) {
                    if constexpr (std::is_same_v<C, IntList>) {
                        o << ' ' << item;
                    } else if constexpr (std::is_same_v<C, BalloonList>) {
                        o << ' ' << item.guestId << ' ' << item.guchiId << ' '
                          << Hex(item.totalTime) << ' ' << item.price << ' ' << Hex(item.posX)
                          << ' ' << Hex(item.posY);
                    } else if (!item) {
                        // An empty seat slot is one word in place of ten fields. Build tells the
                        // two apart by the first letter.
                        o << " null";
                    } else {
                        const GuestSeat& s = *item;
                        // This field order must match the order in which Build reads a seat, as
                        // the line carries no field names.
                        o << ' ' << s.Id << ' ' << s.Energy << ' ' << s.Pop << ' ' << s.Collection
                          << ' ' << s.Charge << ' ' << Hex(s.WaitingTime) << ' ' << Hex(s.StayTime)
                          << ' ' << s.IsFirstGuchiPop << ' ' << s.ExitConversationGuchiId << ' '
                          << static_cast<int>(s.FeelLv);
                    }
                }
            }
        },
        any);
    return o.str();
}

// Builds the collection a script line describes, the way the peer builds it.
inline AnyCollection Build(const std::string& line) {
    std::istringstream in(line);
    std::string kind, tok;
    in >> kind;
    // Returns a copy of the token, so an operation kept by the caller survives the later reads
    // that overwrite tok.
    auto next = [&] {
        in >> tok;
        return tok;
    };
    auto i32 = [&] { return static_cast<int32_t>(std::stol(next())); };
    auto f32 = [&] { return FromHex(next()); };
    // Spaces are skipped before the end is tested; otherwise a trailing space would look like one
    // more item and the number parse after it would throw.
    auto more = [&] {
        in >> std::ws;
        return !in.eof();
    };
    if (kind.rfind("list-", 0) == 0) {
        int32_t capacity = i32(), version = i32();
        auto finish = [&](auto list) {
            // Capacity never ends up below the item count: "list-int 0 3 1 2 3" gives capacity 3
            // and version 3.
            list.capacity = std::max<int32_t>(capacity, static_cast<int32_t>(list.items.size()));
            list.version = version;
            return AnyCollection(std::move(list));
        };
        if (kind == "list-int") {
            IntList l;
            while (more()) l.items.push_back(i32());
            return finish(l);
        }
        if (kind == "list-balloon") {
            BalloonList l;
            while (more()) {
                Balloon b;
                b.guestId = i32();
                b.guchiId = i32();
                b.totalTime = f32();
                b.price = i32();
                b.posX = f32();
                b.posY = f32();
                l.items.push_back(b);
            }
            return finish(l);
        }
        SeatList l;
        while (more()) {
            // The spaces are already skipped, so this is the first letter of the token. A filled
            // seat begins with a number, so 'n' can only start "null".
            if (in.peek() == 'n') {
                next();
                l.items.emplace_back();
                continue;
            }
            GuestSeat s;
            s.Id = i32();
            s.Energy = i32();
            s.Pop = i32();
            s.Collection = i32();
            s.Charge = i32();
            s.WaitingTime = f32();
            s.StayTime = f32();
            s.IsFirstGuchiPop = i32() != 0;
            s.ExitConversationGuchiId = i32();
            s.FeelLv = static_cast<Yorrel::Json::Entity::PopLevel>(i32());
            l.items.emplace_back(s);
        }
        return finish(l);
    }
    // Applies the operations in order to a table passed by value. readValue runs just for + and =,
    // because after a removal the next token is already another operation.
    auto ops = [&](auto table, auto readValue) {
        while (more()) {
            std::string op = next();
            // Has to come before the key is parsed, since "clear" without its first letter is no
            // number and stoi would throw.
            if (op == "clear") {
                table.Clear();
                continue;
            }
            // One character is the operation and the rest is the key, so "+-4" adds key -4.
            int32_t key = std::stoi(op.substr(1));
            if (op[0] == '+')
                table.Add(key, readValue());
            else if (op[0] == '=')
                table.Set(key, readValue());
            else
                table.Remove(key);
        }
        return AnyCollection(std::move(table));
    };
    if (kind == "dict-guchi")
        return ops(GuchiTable{}, [&] {
            Entity::Guchi g;
            g.catchedCount = i32();
            g.isRead = i32();
            g.isReadOnDiary = i32();
            return g;
        });
    return ops(GuestTable{}, [&] {
        Entity::Guest g;
        g.catchedCount = i32();
        g.isRead = i32();
        g.isCompleted = i32();
        g.isEventShown = i32();
        return g;
    });
}

// Compiles the peer once into a temporary folder and runs it with lines on stdin.
class MonoPeer {
public:
    /// Empty when mono or mcs is missing or the peer does not compile (reason in `why`).
    static std::optional<MonoPeer> Start(const std::string& sourceDir, std::string& why) {
        if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
            why = "mono or mcs is not installed";
            return std::nullopt;
        }
        namespace fs = std::filesystem;
        // A writable array, not a string literal pointer, because mkdtemp writes the chosen name
        // over the X characters.
        char pattern[] = "/tmp/oden-nrbf-peer-XXXXXX";
        if (!mkdtemp(pattern)) {
            why = "no temporary folder";
            return std::nullopt;
        }
        MonoPeer peer;
        peer._dir = pattern;
        // The compiler names the assembly after the output file, so the peer's types live in an
        // assembly called Assembly-CSharp, the library name the codec test looks for in streams.
        std::string cmd = "mcs -nologo -out:" + peer._dir + "/Assembly-CSharp.exe " + sourceDir +
                          "/tests/save/mono/NrbfPeer.cs > " + peer._dir + "/mcs.log 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            why = "the peer does not compile (see " + peer._dir + "/mcs.log)";
            return std::nullopt;
        }
        return peer;
    }

    /// Output lines of `mode` (encode, decode, time N) fed with `lines`; empty on failure.
    std::vector<std::string> Run(const std::string& mode,
                                 const std::vector<std::string>& lines) const {
        // The file names are fixed per peer, so a second Run on the same peer overwrites the first
        // one's files and the calls must not overlap.
        std::string in = _dir + "/in.txt", out = _dir + "/out.txt";
        {
            // The inner block closes the file, which flushes it, before the command below reads
            // it.
            std::ofstream f(in);
            for (const auto& l : lines) f << l << '\n';
        }
        std::string cmd = "mono " + _dir + "/Assembly-CSharp.exe " + mode + " < " + in + " > " +
                          out + " 2>" + _dir + "/err.txt";
        std::vector<std::string> result;
        // A failed run and a run that printed nothing both give an empty vector, so callers that
        // need to tell them apart should compare the line count they expect.
        if (std::system(cmd.c_str()) != 0) return result;
        std::ifstream f(out);
        for (std::string l; std::getline(f, l);) result.push_back(l);
        return result;
    }

    const std::string& dir() const { return _dir; }

private:
    std::string _dir;
};

}  // namespace nrbf_test
