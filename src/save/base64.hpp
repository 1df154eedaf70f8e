#pragma once
// Standard Base64 ("+/" alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/expected.hpp"

namespace Yorrel::SaveData {

struct Base64 {
    static std::string Encode(std::span<const uint8_t> bytes);
    /// White space between characters is skipped; anything else outside the alphabet, a
    /// length that is not a multiple of four or misplaced padding fails with the offset.
    static Expected<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace Yorrel::SaveData
