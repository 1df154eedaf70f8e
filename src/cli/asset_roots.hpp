#pragma once
// Where the game finds its assets: the source tree's (master data) and the generated
// ones (pictures, sounds) of the build, or a folder given on the command line.
#include <filesystem>
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// Roots to search, in order: ODEN_ASSETS (colon-separated) if set, else the build's
/// generated assets and the source tree's assets known at build time, else
/// "assets/Resources" beside the executable.
std::vector<std::filesystem::path> DefaultAssetRoots(const std::string& executablePath);

}  // namespace Yorrel::Cli
