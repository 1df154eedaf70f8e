#pragma once
#include <string>

#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// A setting (ad id, link) whose value may differ by language.
struct Id {
    std::string id;
    TextMap values;

    const std::string& value() const { return CurrentText(values); }
};

}  // namespace Yorrel::Json::Entity
