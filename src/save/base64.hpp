#pragma once
// Standard Base64 ("+/" alphabet, "=" padding, no line breaks).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/expected.hpp"

namespace Yorrel::SaveData {

struct Base64 {
    static std::string Encode(std::span<const uint8_t> bytes);
    /// Encode(bytes followed by `zeros` zero bytes), without the zeros having to be stored.
    static std::string Encode(std::span<const uint8_t> bytes, size_t zeros);
    /// White space between characters is skipped; anything else outside the alphabet, a
    /// length that is not a multiple of four or misplaced padding fails with the offset.
    static Expected<std::vector<uint8_t>> Decode(std::string_view text);
    /// Decode into `out`, replacing what it held but keeping its memory, so a caller that
    /// decodes text after text allocates once. On failure `error` says why and `out` is
    /// unspecified.
    static bool DecodeInto(std::string_view text, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace Yorrel::SaveData
