#include "cli/game_scenes.hpp"

#include "main/main_scene.hpp"

namespace Yorrel::Cli {

std::string RegisterGameScenes() {
    Scene::Main::RegisterMainScene();
    return "Main";
}

}  // namespace Yorrel::Cli
