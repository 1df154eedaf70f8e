#pragma once
// Pictures of the diary: the keeper's icon, a guest's icon and the title frame of a
// complaint kind.
#include <memory>
#include <string>

#include "data/entity/balloon_type.hpp"

namespace engine {
struct Sprite;
}

namespace Yorrel::Scene::Diary {

class Utility {
public:
    static constexpr const char* OYAJI_ICON_RESOURCE = "Common/Textures/chara/ch4_00";
    /// {0}: the balloon type's number.
    static constexpr const char* BALLOON_RESOURCE = "Common/Textures/balloon/textindex{0:D2}";

    static std::shared_ptr<engine::Sprite> GetOyajiIcon();
    static std::string BalloonSpritePath(Json::Entity::BalloonType type);
    static std::shared_ptr<engine::Sprite> GetBalloonSprite(Json::Entity::BalloonType type);
    /// Null when the character or its icon is missing.
    static std::shared_ptr<engine::Sprite> GetGuestIcon(int guestId);
};

}  // namespace Yorrel::Scene::Diary
