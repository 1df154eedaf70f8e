#pragma once
// Text forms of the bool and long values in the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "save/expected.hpp"

namespace Yorrel::SaveData {

struct ValueFormat {
    /// "True" or "False".
    static std::string FormatBool(bool value);
    /// "true"/"false" in any letter case, surrounding white space allowed; anything else
    /// fails with a message naming `key`.
    static Expected<bool> ParseBool(std::string_view text, std::string_view key);

    /// Decimal digits, "-" in front if negative.
    static std::string FormatLong(int64_t value);
    /// Exactly an optional "-" and decimal digits that fit in 64 bits; anything else fails
    /// with a message naming `key`.
    static Expected<int64_t> ParseLong(std::string_view text, std::string_view key);
};

}  // namespace Yorrel::SaveData
