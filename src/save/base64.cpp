#include "save/base64.hpp"

#include <algorithm>
#include <array>
#include <bit>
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

// The six bits of a symbol already in place for each of the four places of a group, so a
// group is four lookups or'ed together. A character outside the alphabet sets the top bit.
constexpr uint32_t kBad = 0x80000000u;
struct PlacedTables {
    uint32_t at[4][256];
    constexpr PlacedTables() : at() {
        for (int place = 0; place < 4; ++place)
            for (int c = 0; c < 256; ++c)
                at[place][c] =
                    kTable[c] < 0 ? kBad : static_cast<uint32_t>(kTable[c]) << (18 - 6 * place);
    }
};
constexpr PlacedTables kPlaced;

bool Failed(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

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

constexpr uint64_t kEightAs = 0x4141414141414141ull;

uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The 24 bits of a group of four symbols, kBad set if one is outside the alphabet.
uint32_t Group(const uint8_t* p) {
    return kPlaced.at[0][p[0]] | kPlaced.at[1][p[1]] | kPlaced.at[2][p[2]] | kPlaced.at[3][p[3]];
}

// The low 48 bits of `bits`, most significant byte first, as one 8-byte store: the two bytes
// after them are scratch the next store overwrites.
void Store48(uint8_t* dst, uint64_t bits) {
    bits <<= 16;
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    std::memcpy(dst, &bits, 8);
}

// One to three bytes as a padded group.
void EncodeLast(const uint8_t* src, size_t n, char* dst) {
    uint32_t v = uint32_t(src[0]) << 16 | (n > 1 ? uint32_t(src[1]) << 8 : 0) |
                 (n > 2 ? uint32_t(src[2]) : 0);
    dst[0] = kAlphabet[v >> 18];
    dst[1] = kAlphabet[(v >> 12) & 63];
    dst[2] = n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    dst[3] = n > 2 ? kAlphabet[v & 63] : '=';
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) { return Encode(bytes, 0); }

std::string Base64::Encode(std::span<const uint8_t> bytes, size_t zeros) {
    std::string out;
    out.resize((bytes.size() + zeros + 2) / 3 * 4);
    char* dst = out.data();
    const uint8_t* src = bytes.data();
    size_t i = 0;
    for (; i + 6 <= bytes.size(); i += 6, dst += 8) {
        uint32_t v = uint32_t(src[i]) << 16 | uint32_t(src[i + 1]) << 8 | src[i + 2];
        uint32_t w = uint32_t(src[i + 3]) << 16 | uint32_t(src[i + 4]) << 8 | src[i + 5];
        char chars[8];
        std::memcpy(chars, kPairs.pairs[v >> 12], 2);
        std::memcpy(chars + 2, kPairs.pairs[v & 4095], 2);
        std::memcpy(chars + 4, kPairs.pairs[w >> 12], 2);
        std::memcpy(chars + 6, kPairs.pairs[w & 4095], 2);
        std::memcpy(dst, chars, 8);
    }
    for (; i + 3 <= bytes.size(); i += 3, dst += 4) {
        uint32_t v = uint32_t(src[i]) << 16 | uint32_t(src[i + 1]) << 8 | src[i + 2];
        std::memcpy(dst, kPairs.pairs[v >> 12], 2);
        std::memcpy(dst + 2, kPairs.pairs[v & 4095], 2);
    }
    // The group where the bytes meet the zeros, whole groups of zeros ("AAAA"), the rest.
    if (size_t left = bytes.size() - i) {
        uint8_t joint[3] = {};
        std::memcpy(joint, src + i, left);
        size_t taken = std::min<size_t>(3 - left, zeros);
        zeros -= taken;
        EncodeLast(joint, left + taken, dst);
        dst += 4;
    }
    std::memset(dst, 'A', zeros / 3 * 4);
    dst += zeros / 3 * 4;
    if (zeros % 3) {
        const uint8_t none[2] = {};
        EncodeLast(none, zeros % 3, dst);
    }
    return out;
}

Expected<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    using Result = Expected<std::vector<uint8_t>>;
    std::vector<uint8_t> out;
    std::string error;
    if (!DecodeInto(text, out, error)) return Result::Fail(std::move(error));
    return Result::Ok(std::move(out));
}

bool Base64::DecodeInto(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    // Room for every group plus the two scratch bytes of the last store.
    out.resize(text.size() / 4 * 3 + 2);
    uint8_t* dst = out.data();
    // Fast path over whole groups of plain symbols, two at a time; anything else (white
    // space, padding, damage) goes the careful way below.
    size_t i = 0, o = 0;
    const size_t n = text.size();
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    while (i + 8 <= n) {
        uint32_t a = Group(p + i), b = Group(p + i + 4);
        if ((a | b) & kBad) break;
        if ((a | b) == 0) {
            // Stored collections end in a long run of zero bytes ("AAAA" groups).
            size_t run = i + 8;
            while (run + 8 <= n && Load8(p + run) == kEightAs) run += 8;
            std::memset(dst + o, 0, (run - i) / 4 * 3);
            o += (run - i) / 4 * 3;
            i = run;
            continue;
        }
        Store48(dst + o, uint64_t(a) << 24 | b);
        o += 6;
        i += 8;
    }
    if (i + 4 <= n) {
        if (uint32_t a = Group(p + i); !(a & kBad)) {
            dst[o++] = static_cast<uint8_t>(a >> 16);
            dst[o++] = static_cast<uint8_t>(a >> 8);
            dst[o++] = static_cast<uint8_t>(a);
            i += 4;
        }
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
                return Failed(error, "misplaced Base64 padding at character " + std::to_string(i));
            ++padding;
            ++have;
        } else {
            int8_t v = kTable[static_cast<uint8_t>(c)];
            if (v < 0) return Failed(error, "invalid Base64 character at " + std::to_string(i));
            if (padding)
                return Failed(error, "Base64 data after padding at character " + std::to_string(i));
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
            return Failed(error, "Base64 data after padding at character " + std::to_string(i));
        }
    }
    if (have != 0)
        return Failed(
            error, "Base64 text length " + std::to_string(symbols) + " is not a multiple of four");
    return true;
}

}  // namespace Yorrel::SaveData
