/*
 * Keeps at most one pending request per target scene. Reading a request takes it out, so a second
 * GetIntent for the same scene finds nothing until SetIntent is called again.
 */
#include "app/intent_manager.hpp"

namespace Yorrel {

void IntentManager::OnCreateService() {
    SingletonService::OnCreateService();
    _intents.clear();
}

void IntentManager::SetIntent(const std::string& targetScene, std::any intent) {
    _intents[targetScene] = std::move(intent);
}

std::optional<std::any> IntentManager::GetIntent(const std::string& targetScene) {
    auto it = _intents.find(targetScene);
    if (it == _intents.end()) return std::nullopt;
    // Moved out first, because erase destroys the stored value.
    std::any out = std::move(it->second);
    _intents.erase(it);
    return out;
}

}  // namespace Yorrel
