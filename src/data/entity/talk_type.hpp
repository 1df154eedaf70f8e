#pragma once

namespace Yorrel::Json::Entity {

/// Who speaks a line of a farewell conversation.
enum class TalkType : int { Guest = 0, Oyaji = 1 };

}  // namespace Yorrel::Json::Entity
