#pragma once
// The list of every picture the game loads: resource path, size, purpose and how to draw it.
#include <functional>
#include <string>
#include <vector>

#include "master_data.hpp"
#include "paint.hpp"

namespace artgen {

struct Picture {
    std::string path;  ///< resource path without extension, e.g. "Common/Textures/ui/coin"
    int width = 0, height = 0;
    std::string purpose;  ///< one line for the art list
    std::function<void(Canvas&)> draw;
};

/// Every picture, in a fixed order (the order of the art list).
std::vector<Picture> BuildCatalog(const MasterArt& art);

/// The five language folders that hold localised pictures.
const std::vector<std::string>& LanguageFolders();

}  // namespace artgen
