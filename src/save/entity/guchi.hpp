#pragma once
// One heard complaint of a character (a value record).
#include <cstdint>

namespace Yorrel::SaveData::Entity {

struct Guchi {
    int32_t catchedCount = 0;    ///< times the complaint has been heard
    bool isRead = false;         ///< looked at in the guest book
    bool isReadOnDiary = false;  ///< looked at in the diary

    bool operator==(const Guchi&) const = default;
};

}  // namespace Yorrel::SaveData::Entity
