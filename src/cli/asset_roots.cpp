/*
 * Works out where the assets and the window icon lie, starting from the running executable's
 * folder. A non-empty ODEN_ASSETS decides alone; otherwise the installed share folder wins, and
 * only without it are the build and source folders tried. The folder and file tests take an error
 * code, so a path that cannot be examined counts as absent instead of throwing.
 */
#include "cli/asset_roots.hpp"

#include <cstdlib>

#ifndef ODEN_SOURCE_DIR
#define ODEN_SOURCE_DIR ""
#endif
#ifndef ODEN_BINARY_DIR
#define ODEN_BINARY_DIR ""
#endif

namespace Yorrel::Cli {
namespace fs = std::filesystem;

namespace {
const char* const kIconFile = "icons/hicolor/128x128/apps/oden.png";
}

fs::path ExecutableDir(const std::string& executablePath) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self.parent_path();
    return fs::path(executablePath).parent_path();
}

std::vector<fs::path> AssetRootsBeside(const fs::path& exeDir) {
    std::vector<fs::path> roots;
    std::error_code ec;
    // An installed copy reads its own data only, never a source tree that happens to
    // still be on the machine it was built on.
    const fs::path installed = exeDir / "../share/oden/Resources";
    // The dots are folded away by text alone: /usr/bin/../share/oden/Resources becomes
    // /usr/share/oden/Resources.
    if (fs::is_directory(installed, ec)) return {installed.lexically_normal()};
    auto add = [&](const fs::path& p) {
        if (fs::is_directory(p, ec)) roots.push_back(p);
    };
    // Folders that do not exist are left out, so the list can come back empty.
    add(exeDir / "assets/Resources");
    if (*ODEN_BINARY_DIR) add(fs::path(ODEN_BINARY_DIR) / "assets/Resources");
    if (*ODEN_SOURCE_DIR) add(fs::path(ODEN_SOURCE_DIR) / "assets/Resources");
    return roots;
}

std::vector<fs::path> DefaultAssetRoots(const std::string& executablePath) {
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("ODEN_ASSETS"); env && *env) {
        std::string all = env;
        // Splits at the colons and drops empty parts: "/a::/b" gives /a and /b. The folders are
        // not tested for existence, and a value of colons alone gives an empty list, not the
        // default roots.
        size_t start = 0;
        while (start <= all.size()) {
            const size_t colon = all.find(':', start);
            const std::string part =
                all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!part.empty()) roots.emplace_back(part);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        return roots;
    }
    return AssetRootsBeside(ExecutableDir(executablePath));
}

fs::path DefaultIconPath(const std::string& executablePath) {
    std::error_code ec;
    const fs::path installed = ExecutableDir(executablePath) / "../share" / kIconFile;
    if (fs::is_regular_file(installed, ec)) return installed.lexically_normal();
    if (*ODEN_BINARY_DIR) {
        const fs::path built = fs::path(ODEN_BINARY_DIR) / kIconFile;
        if (fs::is_regular_file(built, ec)) return built;
    }
    return {};
}

}  // namespace Yorrel::Cli
