#pragma once
// Picture paths of the guest book.
#include <memory>
#include <string>

#include "data/entity/pop_level.hpp"

namespace engine {
struct Sprite;
}

namespace Yorrel::Scene::Guest {

class Utility {
public:
    /// Favourite-food icon; {0} is the food id itself.
    static constexpr const char* ODEN_RESOURCE = "Common/Textures/oden/od3_{0:D2}";
    /// Familiarity gauge of level 1..4, in the language's folder.
    static constexpr const char* GAUGE_RESOURCE = "Textures/system/level_{0:D2}";
    /// Complaint cell background by balloon type.
    static constexpr const char* CELL_RESOURCE = "Common/Textures/balloon/textindex{0:D2}";

    static std::string GaugePath(Json::Entity::PopLevel level);
    static std::shared_ptr<engine::Sprite> GetOdenSprite(int foodId);
    static std::shared_ptr<engine::Sprite> GetGaugeSprite(Json::Entity::PopLevel level);
    static std::shared_ptr<engine::Sprite> GetCellSprite(int balloonType);
    /// Loaded from the path CharacterTextureProvider names; null for "" or a missing file.
    static std::shared_ptr<engine::Sprite> LoadPicture(const std::string& path);
};

}  // namespace Yorrel::Scene::Guest
