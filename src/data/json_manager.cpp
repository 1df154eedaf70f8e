/*
 * Loads one scenario's master data and holds it for the game. LoadJson turns a scenario index into
 * a resource path and text, then LoadFromText parses, builds and checks new tables before
 * replacing the held ones. Every refusal goes through Refuse, which stores the reason and logs it,
 * leaving tables and scenario number as they were.
 */
#include "data/json_manager.hpp"

#include <vector>

#include "data/content_checker.hpp"
#include "data/json_path.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace Yorrel::Json {
namespace {

JsonManager*& InstanceSlot() {
    static JsonManager* instance = nullptr;
    return instance;
}

bool IsScenario(int scenarioIdx) {
    return scenarioIdx >= 0 && scenarioIdx < JsonPath::GetScenarioCount();
}

std::string ScenarioRefused(int scenarioIdx) {
    return "scenario " + std::to_string(scenarioIdx) + " does not exist (0 to " +
           std::to_string(JsonPath::GetScenarioCount() - 1) + ")";
}

constexpr const char* kRefused = "master data not loaded, tables unchanged: ";

}  // namespace

JsonManager::JsonManager() {
    // A later instance leaves the slot alone, so Instance() keeps answering with the registered
    // one.
    if (!InstanceSlot()) InstanceSlot() = this;
}

JsonManager::~JsonManager() {
    // Destroying an unregistered copy must not clear another instance's slot.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

JsonManager* JsonManager::Instance() { return InstanceSlot(); }

bool JsonManager::Refuse(std::string why) {
    _loadError = std::move(why);
    engine::Log::Error(kRefused + _loadError);
    return false;
}

bool JsonManager::LoadJson(int scenarioIdx) {
    if (!IsScenario(scenarioIdx)) return Refuse(ScenarioRefused(scenarioIdx));
    // The range check above keeps this index inside the list, since the scenario count is that
    // list's length.
    const std::string path = JsonPath::GetAllDataResourcesPath()[static_cast<size_t>(scenarioIdx)];
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return Refuse("\"" + path + "\" not found");
    return LoadFromText(scenarioIdx, *text, path);
}

bool JsonManager::LoadFromText(int scenarioIdx, std::string_view text,
                               std::string_view sourceName) {
    if (!IsScenario(scenarioIdx)) return Refuse(ScenarioRefused(scenarioIdx));
    // Everything is built aside and swapped in only when whole, so a bad file never
    // leaves the tables of two scenarios mixed.
    std::vector<ContentProblem> problems;
    std::optional<Struct> data = ParseStruct(text, problems);
    MasterTables built;
    // Reading, building and checking append to the same list, so one load reports faults from all
    // the stages it reached.
    if (data) built = BuildTables(*data, problems);
    // What `oden data check` finds broken is refused here too: the game cannot tell a
    // dangling id from an intended one once it plays.
    if (data) CheckTables(built, scenarioIdx, problems);
    if (!problems.empty()) {
        // CheckTables leaves the file name empty, so it is filled in here before anything is
        // described.
        for (ContentProblem& p : problems) p.file = std::string(sourceName);
        std::string line = Describe(problems.front());
        if (problems.size() > 1)
            line += " (and " + std::to_string(problems.size() - 1) + " more, below)";
        // With three problems the error names the first and ends in "(and 2 more, below)"; the
        // other two must be logged after it.
        Refuse(line);
        for (size_t i = 1; i < problems.size(); ++i) engine::Log::Info(Describe(problems[i]));
        return false;
    }
    // Nothing is refused past this point, so error, tables and scenario number change together.
    _loadError.clear();
    _tables = std::move(built);
    _loadedScenario = scenarioIdx;
    engine::Log::Info("master data loaded: " + std::string(sourceName));
    return true;
}

}  // namespace Yorrel::Json
