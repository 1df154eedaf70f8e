/*
 * Formats a food id into a resource path, padded to two digits (7 gives od2_01_07), and loads that
 * sprite.
 */
#include "scenes/food/utility.hpp"

#include "engine/text_format.hpp"
#include "engine/texture.hpp"

namespace Yorrel::Scene::Food {

std::string Utility::OdenSpritePath(int odenId) { return engine::Format(ODEN_RESOURCE, odenId); }

std::shared_ptr<engine::Sprite> Utility::GetOdenSprite(int odenId) {
    return engine::Sprite::Load(OdenSpritePath(odenId));
}

}  // namespace Yorrel::Scene::Food
