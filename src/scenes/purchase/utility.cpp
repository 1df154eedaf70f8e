/*
 * Turns a food id into the path or picture of its button by way of the sprite table, with 0, an
 * empty path and null as the successive answers for a food without a sprite.
 */
#include "scenes/purchase/utility.hpp"

#include "engine/text_format.hpp"
#include "engine/texture.hpp"
#include "localize/resources_localizer.hpp"

namespace Yorrel::Scene::Purchase {

int Utility::SpriteIdOf(int odenId) {
    if (odenId <= 0 || odenId >= static_cast<int>(ODENID_SPRITEID_TABLE.size())) return 0;
    return ODENID_SPRITEID_TABLE[static_cast<size_t>(odenId)];
}

std::string Utility::GetButtonSpritePath(int odenId, bool selected) {
    // Food 7, not selected, maps to sprite 4 and so to od0_02_04.
    const int sprite = SpriteIdOf(odenId);
    if (sprite == 0) return "";
    return Halvo::Localize::ResourcesLocalizer::LocalizedPath(
        engine::Format(ODEN_RESOURCE, selected ? 1 : 2, sprite));
}

std::shared_ptr<engine::Sprite> Utility::GetButtonSprite(int odenId, bool selected) {
    const std::string path = GetButtonSpritePath(odenId, selected);
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

}  // namespace Yorrel::Scene::Purchase
