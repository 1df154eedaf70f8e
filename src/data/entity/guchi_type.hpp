#pragma once

namespace Yorrel::Json::Entity {

/// Weight of a complaint. The game constants expose it as GameDef::GuchiType.
enum class GuchiType : int { LIGHT = 0, NORMAL = 1, IMPORTANT = 2 };

}  // namespace Yorrel::Json::Entity
