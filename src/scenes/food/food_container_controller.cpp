/*
 * Turns the save's released food ids into a row of cards and keeps arrows, counter and page sound
 * in step with the page in view. Awake builds the cards once; after that Update asks the snap for
 * its index every frame. Arrow presses only tell the snap where to go, and _currentIndex follows
 * when the polled index changes, so swipes and presses are handled by the same code.
 */
#include "scenes/food/food_container_controller.hpp"

#include <string>

#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "scenes/food/oden_frame_controller.hpp"
#include "scenes/food/utility.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::Scene::Food {
using namespace engine;

void FoodContainerController::Awake() {
    if (UI::ScrollRectSnap* snap = _snap.Get()) SetupScrollView(*snap);
}

void FoodContainerController::SetupScrollView(UI::ScrollRectSnap& rect) {
    _snap = Ref<UI::ScrollRectSnap>(&rect);
    ScrollRect* scroll = rect.Scroll();
    Object* content = scroll ? scroll->content.Get() : nullptr;
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    // Nothing is built without content, template or save. Missing master data does not stop the
    // build; it is dealt with page by page below.
    if (!content || !odenFrameTemplate || !save) return;

    const std::vector<int> released = save->ReleasedFoodIds;
    World::BuildScope scope;
    for (size_t i = 0; i < released.size(); ++i) {
        const int id = released[i];
        Object& page = odenFrameTemplate(content);
        // Numbered by position, not by food id: the first released food is "OdenFrame00" whatever
        // its id.
        page.SetName(Format("OdenFrame{0:D2}", static_cast<int>(i)));
        OdenFrameController* frame = page.GetComponent<OdenFrameController>();
        // Each page needs its controller: the view is fitted to the number of released ids, but
        // the counter and the next arrow go by _frames.
        if (!frame) continue;
        _frames.emplace_back(frame);
        const Json::Entity::Food* food = json ? json->Foods().get(id) : nullptr;
        // The food keeps its page, so later foods stay at their release position. The page has no
        // picture or description, and an empty title if the placeholder text is missing as well.
        if (!food) {
            Log::Error("catalogue: released food " + std::to_string(id) +
                       " is not in the foods table");
            frame->SetOdenSprite(nullptr);
            const auto* unknown = json ? json->System().get(UNKNOWN_TEXT_KEY) : nullptr;
            frame->SetTitle(unknown ? unknown->message() : std::string());
            frame->SetDetail("");
            continue;
        }
        frame->SetOdenSprite(Utility::GetOdenSprite(id));
        frame->SetTitle(food->name());
        frame->SetDetail(food->detail());
    }
    rect.FitHorizontalPages(static_cast<int>(released.size()), 1);
    // Taking over the view's index first keeps the ShowOrHideArrows call below from playing the
    // page sound, unless the snap to 0 itself changes the index.
    _currentIndex = rect.GetCurrentHorizontalIndex();
    rect.SnapHorizontalTo(0);
    ShowOrHideArrows();
}

void FoodContainerController::Update() { ShowOrHideArrows(); }

void FoodContainerController::ShowOrHideArrows() {
    const UI::ScrollRectSnap* snap = _snap.Get();
    if (!snap) return;
    const int index = snap->GetCurrentHorizontalIndex();
    if (index != _currentIndex) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Page);
        _currentIndex = index;
    }
    const int pages = static_cast<int>(_frames.size());
    // With three pages, index 0 shows only the next arrow and "1 / 3", index 2 only the previous
    // one and "3 / 3". A single page shows neither arrow.
    if (Button* prev = previousButton.Get()) prev->GetObject().SetActive(_currentIndex > 0);
    if (Button* next = nextButton.Get()) next->GetObject().SetActive(_currentIndex + 1 < pages);
    if (Text* counter = pageCounter.Get())
        counter->SetText(
            pages > 0 ? std::to_string(_currentIndex + 1) + " / " + std::to_string(pages) : "");
}

void FoodContainerController::ScrollToNextPage() {
    // Counts from the last polled page, so two presses before the index changes aim at the same
    // page. The target is not clamped here; the arrow is inactive on the last page.
    if (UI::ScrollRectSnap* snap = _snap.Get()) snap->SnapHorizontalTo(_currentIndex + 1);
}

void FoodContainerController::ScrollToPreviousPage() {
    if (UI::ScrollRectSnap* snap = _snap.Get()) snap->SnapHorizontalTo(_currentIndex - 1);
}

}  // namespace Yorrel::Scene::Food
