#include "data/entity/guchi.hpp"

namespace Yorrel::Json::Entity {

std::optional<PopLevel> Guchi::GetMinPopLevel() const {
    // The map is ordered by level, so the first set flag is the lowest.
    for (const auto& [level, on] : pop_flag)
        if (on) return level;
    return std::nullopt;
}

}  // namespace Yorrel::Json::Entity
