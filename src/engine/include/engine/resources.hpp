#pragma once
// Text and picture resources by resource path ("Common/Data/masterData", no extension),
// looked up under one or more asset roots, each an "assets/Resources" folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Looks resources up under the run's asset roots.
class Resources {
public:
    /// Asset roots, searched in order (the source tree's assets, then generated ones).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    /// The roots as set (empty until set); valid until the next SetRoots.
    static const std::vector<std::filesystem::path>& Roots();

    /// True when the resource path stays inside the root: relative, no "..", no
    /// backslashes, no empty or "." segments, no NUL.
    static bool IsSafePath(std::string_view path);

    /// The file for a resource path with one of the given extensions, or empty (logged)
    /// when the path is unsafe or nothing matches.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions);

    /// A text resource (.json, .txt, .bytes). Empty and a log line when missing.
    static std::optional<std::string> LoadText(std::string_view path);

    /// Picture file (.png) for a resource path, or empty.
    static std::optional<std::filesystem::path> ResolvePicture(std::string_view path);
    /// Sound file (.ogg, .wav) for a resource path, or empty.
    static std::optional<std::filesystem::path> ResolveSound(std::string_view path);
};

}  // namespace engine
