/*
 * Builds byte streams by chained calls, each appending to the one buffer b in call order. Nothing
 * checks that ids, counts and records agree, so a test can make broken streams as easily as valid
 * ones.
 */
#pragma once
// Test support: writes hand-made MS-NRBF records byte by byte.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace nrbf_test {

struct StreamBuilder {
    std::vector<uint8_t> b;

    StreamBuilder& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Low byte first. The cast to unsigned keeps the shift well defined for negative values: 258
    // gives 02 01 00 00 and -1 gives FF FF FF FF.
    StreamBuilder& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length in bytes goes first, seven bits at a time from the low end, with the top bit set
    // while more follow: 300 becomes AC 02. The do loop writes one 0 byte for an empty string.
    StreamBuilder& Str(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t x = n & 0x7F;
            n >>= 7;
            b.push_back(n ? x | 0x80 : x);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(int32_t id, const std::string& name = "Game") {
        return U8(12).I32(id).Str(name);
    }
    StreamBuilder& End() { return U8(11); }
    StreamBuilder& Ref(int32_t id) { return U8(9).I32(id); }
    // SystemClassWithMembersAndTypes with Int32 primitives only.
    StreamBuilder& IntClass(int32_t id, const std::string& name,
                            std::initializer_list<const char*> members) {
        U8(4).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        for (const char* m : members) Str(m);
        for (size_t i = 0; i < members.size(); ++i) U8(0);
        for (size_t i = 0; i < members.size(); ++i) U8(8);
        return *this;
    }
};

inline const std::string kIntListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// A list of int: root with _items as a reference to object 2, then the array.
inline StreamBuilder IntListStream(std::initializer_list<int32_t> items, int32_t size) {
    // The _size field comes from the parameter and the array length from items, so the two can be
    // made to disagree. No end record is written here.
    StreamBuilder s;
    s.Header();
    s.U8(4).I32(1).Str(kIntListClass).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8);
    s.Ref(2).I32(size).I32(1);
    s.U8(15).I32(2).I32(static_cast<int32_t>(items.size())).U8(8);
    for (int32_t v : items) s.I32(v);
    return s;
}

}  // namespace nrbf_test
