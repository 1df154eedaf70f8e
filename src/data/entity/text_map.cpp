/*
 * Looks up translated text by language at each call, so a language change needs no reload.
 */
#include "data/entity/text_map.hpp"

#include "localize/localize_manager.hpp"

namespace Yorrel::Json::Entity {

const std::string& TextIn(const TextMap& texts, Language language) {
    // Static because a reference to it is returned.
    static const std::string empty;
    auto it = texts.find(language);
    return it == texts.end() ? empty : it->second;
}

const std::string& CurrentText(const TextMap& texts) {
    return TextIn(texts, Halvo::Localize::LocalizeManager::CurrentLanguage().Value());
}

}  // namespace Yorrel::Json::Entity
