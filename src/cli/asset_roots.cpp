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

std::vector<fs::path> DefaultAssetRoots(const std::string& executablePath) {
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("ODEN_ASSETS"); env && *env) {
        std::string all = env;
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
    std::error_code ec;
    auto add = [&](const fs::path& p) {
        if (fs::is_directory(p, ec)) roots.push_back(p);
    };
    const fs::path exeDir = fs::path(executablePath).parent_path();
    add(exeDir / "assets/Resources");
    if (*ODEN_BINARY_DIR) add(fs::path(ODEN_BINARY_DIR) / "assets/Resources");
    if (*ODEN_SOURCE_DIR) add(fs::path(ODEN_SOURCE_DIR) / "assets/Resources");
    return roots;
}

}  // namespace Yorrel::Cli
