#pragma once
// Shared helpers: picture paths, the current local time in ticks, and the back key that
// only the first asker in a frame can see.
#include <cstdint>
#include <memory>
#include <string>

#include "data/entity/balloon_type.hpp"
#include "data/entity/pop_level.hpp"
#include "engine/texture.hpp"

namespace Yorrel {

class Utility {
public:
    static constexpr const char* BALLOON_BG_FORMAT = "Common/Textures/balloon/balloon{0:D2}";
    static constexpr const char* GUCHI_TITLEFRAME_RESOURCE =
        "Common/Textures/balloon/textindex{0:D2}";
    static constexpr const char* ODEN_RESOURCE = "Common/Textures/oden/od2_01_{0:D2}";

    /// Frame number of the last back-key test.
    static inline int64_t frameCount = -1;

    /// True when the back key went down in this frame, for the first caller of the frame only.
    static bool IsDownBackKey();
    /// Local date and time in 100-ns ticks since 0001-01-01.
    static int64_t GetCurrentDateTime();

    static std::string BallonBackgroundPath(Json::Entity::BalloonType type);
    static std::string SpoilBallonBackgroundPath();
    static std::string OdenSpritePath(int odenId);
    static std::string TitleFramePath(int type);

    static std::shared_ptr<engine::Sprite> GetBallonBackground(Json::Entity::BalloonType type);
    static std::shared_ptr<engine::Sprite> GetSpoilBallonBackground();
    static std::shared_ptr<engine::Sprite> GetOdenSprite(int odenId);
    static std::shared_ptr<engine::Sprite> GetTitleFrame(int type);
    static std::shared_ptr<engine::Sprite> GetGuestTilt(int guestId,
                                                        Json::Entity::PopLevel popLevel);
    static std::shared_ptr<engine::Sprite> GetCharaSprite(int no, int level);
    static std::shared_ptr<engine::Texture> GetCharaTexture(int no, int level);
};

}  // namespace Yorrel
