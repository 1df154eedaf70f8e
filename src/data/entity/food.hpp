#pragma once
#include <string>

#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// One oden food.
struct Food {
    int id = 0;
    TextMap names;
    TextMap details;
    int cost_price = 0;
    int sell_price = 0;
    /// 0 or less: available from the start; otherwise the coin count that releases it.
    int release_conditions = 0;
    int image_index = 0;

    const std::string& name() const { return CurrentText(names); }
    const std::string& detail() const { return CurrentText(details); }
};

}  // namespace Yorrel::Json::Entity
