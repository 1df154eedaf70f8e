/*
 * Turns ids and levels into resource paths and loads the sprites, with only the gauge path passing
 * through the localizer.
 */
#include "scenes/guest/utility.hpp"

#include "engine/text_format.hpp"
#include "engine/texture.hpp"
#include "localize/resources_localizer.hpp"

namespace Yorrel::Scene::Guest {

std::string Utility::GaugePath(Json::Entity::PopLevel level) {
    // Level 3 becomes "Textures/system/level_03" before the localizer sees it.
    return Halvo::Localize::ResourcesLocalizer::LocalizedPath(
        engine::Format(GAUGE_RESOURCE, static_cast<int>(level)));
}

std::shared_ptr<engine::Sprite> Utility::GetOdenSprite(int foodId) {
    return engine::Sprite::Load(engine::Format(ODEN_RESOURCE, foodId));
}

std::shared_ptr<engine::Sprite> Utility::GetGaugeSprite(Json::Entity::PopLevel level) {
    return engine::Sprite::Load(GaugePath(level));
}

std::shared_ptr<engine::Sprite> Utility::GetCellSprite(int balloonType) {
    return engine::Sprite::Load(engine::Format(CELL_RESOURCE, balloonType));
}

std::shared_ptr<engine::Sprite> Utility::LoadPicture(const std::string& path) {
    // An empty path gives null without calling the loader, and SetGuestImage ignores a null
    // sprite.
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

}  // namespace Yorrel::Scene::Guest
