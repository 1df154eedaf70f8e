#pragma once
// Pictures of the stocking page's food buttons. The buttons are numbered by sprite, not by
// food id: the art was laid out before the foods got their ids.
#include <array>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace Yorrel::Scene::Purchase {

class Utility {
public:
    /// {0}: 1 selected, 2 not selected; {1}: sprite number. Loaded from the language's folder.
    static constexpr const char* ODEN_RESOURCE = "Textures/oden/od0_{0:D2}_{1:D2}";
    /// Sprite number by food id; index 0 is never used, ids above 18 have no sprite.
    static constexpr std::array<int, 19> ODENID_SPRITEID_TABLE = {
        0, 1, 2, 3, 10, 11, 12, 4, 5, 6, 13, 14, 15, 7, 8, 9, 16, 17, 18};

    /// Sprite number of a food, or 0 when it has none.
    static int SpriteIdOf(int odenId);
    /// The picture's path in the current language ("Jp/Textures/oden/od0_01_10"), or "" for
    /// a food without a sprite.
    static std::string GetButtonSpritePath(int odenId, bool selected);
    /// The picture itself; null for a food without a sprite or a missing file.
    static std::shared_ptr<engine::Sprite> GetButtonSprite(int odenId, bool selected);
};

}  // namespace Yorrel::Scene::Purchase
