#pragma once
// Which page a scene (or page template) is; set when the screen is built.
#include "engine/component.hpp"

namespace Yorrel {

class SceneHolder : public engine::Component {
public:
    enum class GameScene : int {
        Main = 0,
        Purchase = 1,
        Food = 2,
        Guest = 3,
        Diary = 4,
        Setting = 5
    };
    GameScene scene = GameScene::Main;
};

/// Names of the scenes as they are loaded.
struct SceneNames {
    static constexpr const char* Splash = "Splash";
    static constexpr const char* Title = "Title";
    static constexpr const char* Main = "Main";
    static constexpr const char* Ending = "Ending";
    static constexpr const char* HouseAd = "HouseAd";
    /// Shown instead of the game when its master data cannot be used.
    static constexpr const char* DataError = "DataError";
};

}  // namespace Yorrel
