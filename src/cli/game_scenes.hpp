#pragma once
#include <string>

namespace Yorrel::Cli {

/// Registers every scene of the game and returns the name of the first one ("" while
/// the game's scenes are not there yet).
std::string RegisterGameScenes();

}  // namespace Yorrel::Cli
