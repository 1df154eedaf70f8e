#pragma once
#include <string>

#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// A translated interface text.
struct System {
    std::string id;
    TextMap messages;

    const std::string& message() const { return CurrentText(messages); }
};

}  // namespace Yorrel::Json::Entity
