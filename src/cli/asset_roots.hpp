#pragma once
// Where the game finds its assets: an installed copy's share folder, else the source
// tree's (master data) and the generated ones (pictures, sounds) of the build, or a folder
// given on the command line.
#include <filesystem>
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// Roots to search, in order: ODEN_ASSETS (colon-separated) if set; else, for an installed
/// copy (`<prefix>/bin/oden` with `<prefix>/share/oden/Resources`), that folder alone;
/// else "assets/Resources" beside the executable, then the build's generated assets and
/// the source tree's assets known at build time.
std::vector<std::filesystem::path> DefaultAssetRoots(const std::string& executablePath);

/// The same without the environment, for an executable in `exeDir`.
std::vector<std::filesystem::path> AssetRootsBeside(const std::filesystem::path& exeDir);

/// The folder of the running executable: /proc/self/exe, else argv[0]'s folder (a bare
/// name found through PATH has none, hence the first).
std::filesystem::path ExecutableDir(const std::string& executablePath);

/// The window's icon (a PNG): the installed one of `<prefix>/share/icons`, else the one the
/// build drew; empty when neither is there.
std::filesystem::path DefaultIconPath(const std::string& executablePath);

}  // namespace Yorrel::Cli
