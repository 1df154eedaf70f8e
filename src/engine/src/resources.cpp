/*
 * Finds asset files under a list of root directories kept in the engine state. A lookup first
 * checks the requested path as text, then tries the roots in order with each extension, and takes
 * the first regular file whose resolved location is still under its root. Pictures and sounds
 * yield just a path, while text is read whole into a string.
 */
#include "engine/resources.hpp"

#include <fstream>
#include <sstream>

#include "engine/log.hpp"
#include "engine_state.hpp"

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() { return detail::State().resourceRoots; }
}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

// Accepts relative paths made of plain names between slashes: "ui/icon" passes, while "/a", "a//b"
// and "../a" are refused.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= gives a trailing slash its own empty segment: for "a/", start reaches 2, the size,
    // and the path is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) {
        Log::Error("resource path refused (leaves the asset root): \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    for (const auto& root : RootList()) {
        // Root order outranks extension order: a .txt in the first root is taken before a .json in
        // the second.
        for (const auto& ext : extensions) {
            std::filesystem::path p = root / (std::string(path) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) {
                // A link inside the tree must not lead outside it either.
                auto canon = std::filesystem::weakly_canonical(p, ec);
                auto rootCanon = std::filesystem::weakly_canonical(root, ec);
                auto rel = canon.lexically_relative(rootCanon);
                // A first part of ".." means the file lies outside the root, and an empty result
                // means no relative path exists; the search then goes on.
                if (!rel.empty() && *rel.begin() != "..") return p;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path, {".json", ".txt", ".bytes"});
    if (!file) {
        Log::Info("text resource not found: \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("text resource unreadable: " + file->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::filesystem::path> Resources::ResolvePicture(std::string_view path) {
    return Resolve(path, {".png"});
}

std::optional<std::filesystem::path> Resources::ResolveSound(std::string_view path) {
    return Resolve(path, {".ogg", ".wav"});
}

}  // namespace engine
