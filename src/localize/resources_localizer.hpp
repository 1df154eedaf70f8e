#pragma once
// Translated pictures live under a folder per language ("Kr/Textures/..."); this turns a
// plain resource path into the current language's one.
#include <string>
#include <string_view>

#include "localize/language.hpp"

namespace Halvo::Localize {

class ResourcesLocalizer {
public:
    /// LocalizedPath(path, current language).
    static std::string LocalizedPath(std::string_view path);
    /// The language's folder name, "/", then path; a leading "/" of path stays in front:
    /// ("Textures/a", Kr) -> "Kr/Textures/a", ("/Textures/a", Jp) -> "/Jp/Textures/a".
    static std::string LocalizedPath(std::string_view path, Language language);
};

}  // namespace Halvo::Localize
