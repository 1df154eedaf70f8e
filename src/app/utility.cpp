/*
 * Turns ids and enum values into picture paths and loads the sprite or texture behind them.
 * Balloon, oden and title frame paths come from the header's numbered formats, while character
 * pictures ask CharacterTextureProvider, whose answer may be empty. The back key test also keeps
 * shared state: the frame in which it was last asked.
 */
#include "app/utility.hpp"

#include "data/character_texture_provider.hpp"
#include "engine/input.hpp"
#include "engine/text_format.hpp"
#include "engine/time.hpp"

namespace Yorrel {

// The first call uses up the frame even when the key was not down. If two screens ask in frame
// 120, the first gets the key's state and the second gets false.
bool Utility::IsDownBackKey() {
    const int64_t frame = engine::Time::FrameCount();
    if (frameCount == frame) return false;
    frameCount = frame;
    return engine::Input::GetKeyDown(engine::Key::Escape);
}

int64_t Utility::GetCurrentDateTime() { return engine::DeviceClock::NowTicks(); }

std::string Utility::BallonBackgroundPath(Json::Entity::BalloonType type) {
    return engine::Format(BALLOON_BG_FORMAT, static_cast<int>(type));
}

std::string Utility::SpoilBallonBackgroundPath() { return engine::Format(BALLOON_BG_FORMAT, "xx"); }

std::string Utility::OdenSpritePath(int odenId) { return engine::Format(ODEN_RESOURCE, odenId); }

std::string Utility::TitleFramePath(int type) {
    return engine::Format(GUCHI_TITLEFRAME_RESOURCE, type);
}

std::shared_ptr<engine::Sprite> Utility::GetBallonBackground(Json::Entity::BalloonType type) {
    return engine::Sprite::Load(BallonBackgroundPath(type));
}

std::shared_ptr<engine::Sprite> Utility::GetSpoilBallonBackground() {
    return engine::Sprite::Load(SpoilBallonBackgroundPath());
}

std::shared_ptr<engine::Sprite> Utility::GetOdenSprite(int odenId) {
    return engine::Sprite::Load(OdenSpritePath(odenId));
}

std::shared_ptr<engine::Sprite> Utility::GetTitleFrame(int type) {
    return engine::Sprite::Load(TitleFramePath(type));
}

std::shared_ptr<engine::Sprite> Utility::GetGuestTilt(int guestId,
                                                      Json::Entity::PopLevel popLevel) {
    return GetCharaSprite(guestId, static_cast<int>(popLevel));
}

// An empty path gives null without trying a load, so callers must be ready for null.
std::shared_ptr<engine::Sprite> Utility::GetCharaSprite(int no, int level) {
    const std::string path = Json::CharacterTextureProvider::GetCharacterDefault(no, level);
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

std::shared_ptr<engine::Texture> Utility::GetCharaTexture(int no, int level) {
    const std::string path = Json::CharacterTextureProvider::GetCharacterDefault(no, level);
    return path.empty() ? nullptr : engine::Texture::Load(path);
}

}  // namespace Yorrel
