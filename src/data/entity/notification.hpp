#pragma once
#include <string>

#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// Text of a local notification.
struct Notification {
    int id = 0;
    TextMap messages;

    const std::string& message() const { return CurrentText(messages); }
};

}  // namespace Yorrel::Json::Entity
