#include "save/base64.hpp"

#include <array>
#include <cstring>

namespace Yorrel::SaveData {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = MakeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Two output characters per 12 input bits.
struct PairTable {
    char pairs[4096][2];
    constexpr PairTable() : pairs() {
        for (int i = 0; i < 4096; ++i) {
            pairs[i][0] = kAlphabet[i >> 6];
            pairs[i][1] = kAlphabet[i & 63];
        }
    }
};
constexpr PairTable kPairs;

// Sixteen 'A's: twelve zero bytes.
bool IsZeroRun(const uint8_t* p) {
    constexpr uint64_t kAs = 0x4141414141414141ull;
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    return (a ^ kAs) == 0 && (b ^ kAs) == 0;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.resize((bytes.size() + 2) / 3 * 4);
    size_t o = 0, i = 0;
    char* dst = out.data();
    const uint8_t* src = bytes.data();
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        uint32_t v = uint32_t(src[i]) << 16 | uint32_t(src[i + 1]) << 8 | src[i + 2];
        std::memcpy(dst + o, kPairs.pairs[v >> 12], 2);
        std::memcpy(dst + o + 2, kPairs.pairs[v & 4095], 2);
    }
    if (size_t rest = bytes.size() - i) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out[o++] = kAlphabet[v >> 18];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

Expected<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    using Result = Expected<std::vector<uint8_t>>;
    std::vector<uint8_t> out;
    out.resize(text.size() / 4 * 3);
    // Fast path over whole groups of plain symbols; anything else goes the careful way below.
    size_t i = 0, o = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    for (; i + 4 <= text.size(); i += 4) {
        // Stored collections end in a long run of zero bytes ("AAAA" groups).
        while (i + 16 <= text.size() && IsZeroRun(p + i)) {
            std::memset(out.data() + o, 0, 12);
            o += 12;
            i += 16;
        }
        if (i + 4 > text.size()) break;
        int32_t a = kTable[p[i]], b = kTable[p[i + 1]], c = kTable[p[i + 2]], d = kTable[p[i + 3]];
        if ((a | b | c | d) < 0) break;
        uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
        out[o++] = static_cast<uint8_t>(v >> 16);
        out[o++] = static_cast<uint8_t>(v >> 8);
        out[o++] = static_cast<uint8_t>(v);
    }
    out.resize(o);
    uint32_t acc = 0;
    int have = 0, padding = 0;
    size_t symbols = i;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsSpace(c)) continue;
        ++symbols;
        if (c == '=') {
            // Padding only in the last two places of a group, and nothing but padding after it.
            if (have < 2)
                return Result::Fail("misplaced Base64 padding at character " + std::to_string(i));
            ++padding;
            ++have;
        } else {
            int8_t v = kTable[static_cast<uint8_t>(c)];
            if (v < 0) return Result::Fail("invalid Base64 character at " + std::to_string(i));
            if (padding)
                return Result::Fail("Base64 data after padding at character " + std::to_string(i));
            acc = acc << 6 | static_cast<uint32_t>(v);
            ++have;
        }
        if (have == 4) {
            acc <<= 6 * padding;
            out.push_back(static_cast<uint8_t>(acc >> 16));
            if (padding < 2) out.push_back(static_cast<uint8_t>(acc >> 8));
            if (padding < 1) out.push_back(static_cast<uint8_t>(acc));
            acc = 0;
            have = 0;
            if (padding) padding = -1;  // a full group with padding must be the last
        } else if (padding < 0) {
            return Result::Fail("Base64 data after padding at character " + std::to_string(i));
        }
    }
    if (have != 0)
        return Result::Fail("Base64 text length " + std::to_string(symbols) +
                            " is not a multiple of four");
    return Result::Ok(std::move(out));
}

}  // namespace Yorrel::SaveData
