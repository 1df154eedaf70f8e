#include "cli/game_scenes.hpp"

#include "app/scene_holder.hpp"
#include "main/main_scene.hpp"
#include "scenes/ending/ending_scene.hpp"
#include "scenes/title/title_scene.hpp"

namespace Yorrel::Cli {

std::string RegisterGameScenes() {
    Scene::Title::RegisterSplashScene();
    Scene::Title::RegisterTitleScene();
    Scene::Main::RegisterMainScene();
    Scene::Ending::RegisterEndingScene();
    return SceneNames::Splash;
}

}  // namespace Yorrel::Cli
