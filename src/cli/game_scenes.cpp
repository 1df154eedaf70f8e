#include "cli/game_scenes.hpp"

namespace Yorrel::Cli {

std::string RegisterGameScenes() { return ""; }

}  // namespace Yorrel::Cli
