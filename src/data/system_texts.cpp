/*
 * The returned lambda captures nothing, so it may be kept across data reloads: each call fetches
 * the manager and its system table anew.
 */
#include "data/system_texts.hpp"

#include "data/json_manager.hpp"

namespace Yorrel::Json {

Localize::SystemTextLookup SystemTexts() {
    return [](const std::string& key, Entity::Language language) -> const std::string* {
        const JsonManager* json = JsonManager::Instance();
        if (!json) return nullptr;
        const auto* entry = json->System().get(key);
        return entry ? &Entity::TextIn(entry->messages, language) : nullptr;
    };
}

}  // namespace Yorrel::Json
