#pragma once
// One balloon on screen at save time (a value record).
#include <cstdint>

namespace Yorrel::SaveData::Entity {

struct Balloon {
    int32_t guestId = 0;    ///< character whose complaint it is
    int32_t guchiId = 0;    ///< complaint id
    float totalTime = 0.f;  ///< age in game seconds
    int32_t price = 0;      ///< money paid when tapped
    float posX = 0.f;       ///< position inside the balloon layer
    float posY = 0.f;
};

}  // namespace Yorrel::SaveData::Entity
