#pragma once

namespace Yorrel::Json::Entity {

/// Music of an ending. The number is used directly as a music index, so values without a
/// name here are normal.
enum class EndingBGM : int { NORMAL = 1, BADEND = 2 };

}  // namespace Yorrel::Json::Entity
