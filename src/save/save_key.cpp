/*
 * Builds the variable parts of save keys: character 12 in scenario 1 gives
 * PREF_KEY_RELEASE_GUCHI_12_1, its tail coming from ScenarioSuffix.
 */
#include "save/save_key.hpp"

namespace Yorrel::SaveData {

std::string ScenarioSuffix(int scenarioId, int playingScenarioId) {
    return "_" + std::to_string(scenarioId == -1 ? playingScenarioId : scenarioId);
}

std::string GuchiKey(int characterId, const std::string& scenarioSuffix) {
    return SaveKey::PREF_KEY_RELEASE_GUCHI + std::to_string(characterId) + scenarioSuffix;
}

}  // namespace Yorrel::SaveData
