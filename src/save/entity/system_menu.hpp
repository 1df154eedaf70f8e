#pragma once
// The three switches of the settings page (in memory; each has its own store key).

namespace Yorrel::SaveData::Entity {

struct SystemMenu {
    bool isBgmDisabled = false;           ///< music off
    bool isSeDisabled = false;            ///< effects off
    bool isNotificationDisabled = false;  ///< local notifications off
};

}  // namespace Yorrel::SaveData::Entity
