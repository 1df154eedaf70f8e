#pragma once
// One guest met so far (a value record).
#include <cstdint>

#include "data/entity/pop_level.hpp"

namespace Yorrel::SaveData::Entity {

struct Guest {
    int32_t catchedCount = 0;   ///< familiarity points
    bool isRead = false;        ///< looked at in the guest book
    bool isCompleted = false;   ///< the guest's story is complete
    bool isEventShown = false;  ///< the guest's ending scroll has been started

    /// Familiarity level from the points: 300+ LV4, 150+ LV3, 50+ LV2, else LV1.
    Json::Entity::PopLevel GetRegularLevel() const {
        using Json::Entity::PopLevel;
        if (catchedCount >= 300) return PopLevel::LV4;
        if (catchedCount >= 150) return PopLevel::LV3;
        if (catchedCount >= 50) return PopLevel::LV2;
        return PopLevel::LV1;
    }

    bool operator==(const Guest&) const = default;
};

}  // namespace Yorrel::SaveData::Entity
