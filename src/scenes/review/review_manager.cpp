/*
 * Counts down at qualifying starts of the stall and opens the rating prompt when the count runs
 * out. RegisterReviewManager adds a part to the main scene that creates the manager with its
 * template and parent; Start then checks the save and the heard share before it touches the
 * counter.
 */
#include "scenes/review/review_manager.hpp"

#include "app/game_def.hpp"
#include "data/json_manager.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/main_scene.hpp"
#include "save/save_manager.hpp"
#include "scenes/review/ui_controller.hpp"

namespace Yorrel::Scene::Review {
using namespace engine;

bool ReviewManager::Qualifies(long long heard, long long all, bool cleared) {
    // Nothing to hear, nothing to have seen: no share to take.
    if (all <= 0) return false;
    // Cross-multiplying keeps this in whole numbers, where heard / all would be 0: 1 of 5 gives
    // 100 >= 100 and qualifies, 3 of 16 gives 300 >= 320 and does not.
    return cleared || heard * 100 >= all * HEARD_PERCENT_MIN;
}

bool ReviewManager::IsQualified() {
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return false;
    long long all = 0, heard = 0;
    for (const auto& [guestId, guchies] : json->Guchies())
        all += static_cast<long long>(guchies.size());
    for (const auto& [guestId, table] : save->Guchies)
        heard += static_cast<long long>(table.size());
    return Qualifies(heard, all, save->IsGameClear);
}

void ReviewManager::Start() {
    SaveManager* save = SaveManager::Instance();
    if (!save || !save->IsReview || !IsQualified()) return;
    // Starts that do not qualify have returned above and use up no count. A count of 2 drops to 1
    // and waits; 1 drops to 0, is refilled, and prompts.
    save->ReviewCount -= 1;
    if (save->ReviewCount > 0) return;
    save->ReviewCount = GameDef::REVEW_COUNT_MAX;
    if (!_reviewPrefb) return;
    Object* parent = _promptParent.Get();
    Object& prompt = _reviewPrefb(parent);
    // Covers a template that did not attach the prompt to the given parent.
    if (parent && prompt.Parent() != parent) prompt.SetParent(parent);
}

void RegisterReviewManager() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Main::AddMainScenePart([](const Main::MainSceneParts& parts) {
        World::BuildScope scope;
        Object& o = Object::Create("ReviewManager", &parts.gameManager);
        o.size = {0, 0};
        auto& manager = o.AddComponent<ReviewManager>();
        manager._reviewPrefb = &UIController::Create;
        // With the stall's other dialogs: the discovery popups wait while it is up.
        Object* layer = parts.topCanvas.Find("PopupLayer");
        manager._promptParent = Ref<Object>(layer ? layer : &parts.topCanvas);
    });
}

}  // namespace Yorrel::Scene::Review
