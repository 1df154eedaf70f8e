#pragma once
// A whole save store as one line of text the player can copy and paste between machines:
// Base64 of a short header (format, length and checksum of the document) and the document,
// compact JSON with the game's version and every key of the store with its value and type.
// Reading a code checks its wrapping only; whether the game can play from what it holds
// is CheckStoreImage's business (save_check.hpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "save/expected.hpp"

namespace engine {
class KvStore;
}

namespace Yorrel::SaveData {

/// Every key of a store with its typed value, in key order.
struct StoreImage {
    using Value = std::variant<int32_t, float, std::string>;
    std::vector<std::pair<std::string, Value>> entries;

    static StoreImage Of(const engine::KvStore& store);
    /// Replaces the whole contents of `store` with these entries and flushes them, so the
    /// disk sees them in one transaction: the old store or this one, never a mix.
    bool ReplaceContentsOf(engine::KvStore& store) const;
    /// Puts the entries into `store` without flushing.
    void CopyInto(engine::KvStore& store) const;

    bool operator==(const StoreImage& other) const;
};

struct SaveCode {
    /// The layout of the document; a code of a higher one is refused as too new.
    static constexpr int kFormat = 1;

    static std::string Encode(const StoreImage& image, std::string_view gameVersion);
    /// The store the code holds, or one line saying why it cannot be read: not a code, cut
    /// short, damaged (checksum), a newer format, or made by a newer version of the game than
    /// `gameVersion`. White space in the text (line breaks from a mail, say) is ignored.
    static Expected<StoreImage> Decode(std::string_view code, std::string_view gameVersion);

    /// Compares "major.minor.patch" versions number by number: <0, 0 or >0.
    static int CompareVersions(std::string_view a, std::string_view b);
    /// CRC-32 (the zlib polynomial).
    static uint32_t Crc32(std::string_view bytes);
};

}  // namespace Yorrel::SaveData
