/*
 * Prefixes a resource path with a language folder; the one-argument form reads the current
 * language anew on each call.
 */
#include "localize/resources_localizer.hpp"

#include "localize/localize_manager.hpp"

namespace Halvo::Localize {

std::string ResourcesLocalizer::LocalizedPath(std::string_view path) {
    return LocalizedPath(path, LocalizeManager::CurrentLanguage().Value());
}

std::string ResourcesLocalizer::LocalizedPath(std::string_view path, Language language) {
    const bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    // An empty path still yields the folder and its slash, "Kr/" for Kr.
    std::string out = rooted ? "/" : "";
    out += LanguageName(language);
    out += '/';
    out += path;
    return out;
}

}  // namespace Halvo::Localize
