#pragma once
// One overview picture of every PNG under an asset root, for reviewing the art at a glance.
#include <filesystem>
#include <string>

namespace artgen {

/// Renders a grid of thumbnails (on a checkerboard, so transparency shows) with their
/// resource paths below, sorted by path; only paths containing `only` when it is not
/// empty. False with a message when nothing was found or the sheet could not be written.
bool WriteContactSheet(const std::filesystem::path& root, const std::filesystem::path& out,
                       const std::string& only);

}  // namespace artgen
