#pragma once

namespace Yorrel::Json::Entity {

/// A guest's familiarity or mood level.
enum class PopLevel : int { LV1 = 1, LV2 = 2, LV3 = 3, LV4 = 4 };

}  // namespace Yorrel::Json::Entity
