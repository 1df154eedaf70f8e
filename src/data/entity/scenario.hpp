#pragma once
#include <string>

namespace Yorrel::Json::Entity {

struct Scenario {
    /// The scenario id as decimal text ("0", "1").
    std::string id;
    /// Music index of the scenario.
    int bgm_id = 0;
};

}  // namespace Yorrel::Json::Entity
