#pragma once

namespace Yorrel::Json::Entity {

/// Kind of a complaint balloon; picks its picture and effect. Master data may hold numbers
/// without a name; they are kept as they are.
enum class BalloonType : int {
    LIGHT = 0,
    LOVE = 1,
    WORK = 2,
    HOME = 3,
    WORLD = 4,
    MYSELF = 5,
    IMPORTANT = 6
};

}  // namespace Yorrel::Json::Entity
