/*
 * Builds the food grid page by page from the master data and lets the stocking page drive its
 * buttons by food id. Awake builds the pages, so the templates and the scroll view have to be set
 * before it runs. Released foods go into both maps, locked ones just into _allButtons, and that is
 * why the click callback and the selection calls leave locked cards alone. Both maps are keyed by
 * food id minus one.
 */
#include "scenes/purchase/foods_container_controller.hpp"

#include <algorithm>
#include <string>

#include "data/json_manager.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "scenes/purchase/food_button_controller.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::Scene::Purchase {
using namespace engine;

void FoodsContainerController::Awake() { SetupScrollrect(); }

void FoodsContainerController::SetupScrollrect() {
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    UI::ScrollRectSnap* snap = _scroll.Get();
    ScrollRect* scroll = snap ? snap->Scroll() : nullptr;
    Object* content = scroll ? scroll->content.Get() : nullptr;
    // Without any one of these there is nothing to build on, and a limit of zero would divide by
    // zero in the page arithmetic below.
    if (!json || !content || !foodsGridTemplate || !foodButtonTemplate || gridButtonLimit <= 0)
        return;

    const int count = static_cast<int>(json->Foods().size());
    // Whole pages rounded up: the partly filled last page needs its own snap point, or its
    // buttons could never be scrolled to.
    snap->FitHorizontalPages(count, gridButtonLimit);

    static const std::vector<int> kNone;
    // The static empty list lets the reference bind directly to a vector in both cases. With no
    // save, nothing counts as released and the whole grid is built locked.
    const std::vector<int>& released = save ? save->ReleasedFoodIds : kNone;
    // What releases a locked food: the money it takes, as the data's text words it.
    const auto* unlockFormat = json->System().get(UNLOCK_TEXT_KEY);
    World::BuildScope scope;
    Object* page = nullptr;
    for (int id = 1; id <= count; ++id) {
        // With a limit of 9, ids 1 to 9 give indices 0 to 8 and share FoodsPage0; id 10 gives
        // index 9, which starts FoodsPage1.
        if ((id - 1) % gridButtonLimit == 0) {
            page = &foodsGridTemplate(content);
            page->SetName("FoodsPage" + std::to_string((id - 1) / gridButtonLimit));
        }
        Object& button = foodButtonTemplate(page);
        // Stable names: the autoplayer and the tests find a food's button by them.
        button.SetName(Format("FoodButton{0:D2}", id));
        FoodButtonController* controller = button.GetComponent<FoodButtonController>();
        if (!controller) continue;
        _allButtons[id - 1] = Ref<FoodButtonController>(controller);
        if (std::find(released.begin(), released.end(), id) == released.end()) {
            const auto* food = json->Foods().get(id);
            if (food && food->release_conditions > 0 && unlockFormat)
                controller->ShowUnlockHint(
                    Format(unlockFormat->message(), food->release_conditions));
            continue;
        }
        // A locked card has already left the loop body, so the id is given to released foods
        // alone.
        controller->SetOdenId(id);
        buttonMatrix[id - 1] = Ref<FoodButtonController>(controller);
    }
}

void FoodsContainerController::SetOnClickListener(std::function<void(int)> callback) {
    _pendingCallback = std::move(callback);
    _callbackPending = true;
}

void FoodsContainerController::LateUpdate() {
    // The callback is handed out here rather than in the setter, and once per request: clearing
    // the flag keeps later frames from assigning it again.
    if (!_callbackPending) return;
    _callbackPending = false;
    SetButtonsCallback();
}

void FoodsContainerController::SetButtonsCallback() {
    for (auto& [key, ref] : buttonMatrix)
        if (FoodButtonController* b = ref.Get()) b->onClick = _pendingCallback;
}

void FoodsContainerController::SelectFoodAt(int foodId) {
    // A locked or unknown id has no entry, so the call does nothing.
    auto it = buttonMatrix.find(foodId - 1);
    if (it == buttonMatrix.end()) return;
    if (FoodButtonController* b = it->second.Get()) b->SetFoodSelected();
}

void FoodsContainerController::UnselectFoodAt(int foodId) {
    auto it = buttonMatrix.find(foodId - 1);
    if (it == buttonMatrix.end()) return;
    if (FoodButtonController* b = it->second.Get()) b->SetFoodUnselected();
}

void FoodsContainerController::SetInvisible(bool invisible) {
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->interactable = !invisible;
    group->blocksRaycasts = !invisible;
    group->alpha = invisible ? 0.0f : 1.0f;
}

FoodButtonController* FoodsContainerController::ButtonOf(int foodId) const {
    auto it = _allButtons.find(foodId - 1);
    return it == _allButtons.end() ? nullptr : it->second.Get();
}

}  // namespace Yorrel::Scene::Purchase
