#pragma once
#include <string>

#include "data/entity/talk_type.hpp"
#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// One line of a farewell conversation. Its line number is the key in its table; id stays 0.
struct ExitEvent {
    int id = 0;
    int feel_lv = 0;
    TextMap talks;
    TalkType talk_type = TalkType::Guest;

    const std::string& talk() const { return CurrentText(talks); }
};

}  // namespace Yorrel::Json::Entity
