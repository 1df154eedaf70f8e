/*
 * Turns the keeper, a balloon type or a guest id into a sprite by finding its resource path and
 * loading it.
 */
#include "scenes/diary/utility.hpp"

#include "data/character_texture_provider.hpp"
#include "engine/text_format.hpp"
#include "engine/texture.hpp"

namespace Yorrel::Scene::Diary {

std::shared_ptr<engine::Sprite> Utility::GetOyajiIcon() {
    return engine::Sprite::Load(OYAJI_ICON_RESOURCE);
}

std::string Utility::BalloonSpritePath(Json::Entity::BalloonType type) {
    // D2 pads to two digits: a type numbered 3 gives "Common/Textures/balloon/textindex03".
    return engine::Format(BALLOON_RESOURCE, static_cast<int>(type));
}

std::shared_ptr<engine::Sprite> Utility::GetBalloonSprite(Json::Entity::BalloonType type) {
    return engine::Sprite::Load(BalloonSpritePath(type));
}

std::shared_ptr<engine::Sprite> Utility::GetGuestIcon(int guestId) {
    const std::string path = Json::CharacterTextureProvider::GetCharacterIcon(guestId);
    // An empty path stands for a missing icon, so no load is tried.
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

}  // namespace Yorrel::Scene::Diary
