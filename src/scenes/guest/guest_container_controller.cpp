/*
 * Builds the guest grid in one pass and handles its taps. Awake sorts the characters, fills the
 * pages and records the buttons in _buttons by character id; Start then snaps to the first page. A
 * tap on a met guest's button goes to OnClickGuest, which updates the save, finds the button again
 * through _buttons and passes the id to the subscribers of onClick.
 */
#include "scenes/guest/guest_container_controller.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/character_texture_provider.hpp"
#include "data/json_manager.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "scenes/guest/guest_button_controller.hpp"
#include "scenes/guest/utility.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

// The templates, gridButtonLimit and _scroll must be set before this runs: if one is unusable,
// SetupScrollrect returns early and the grid stays empty.
void GuestContainerController::Awake() { SetupScrollrect(); }

void GuestContainerController::Start() {
    if (UI::ScrollRectSnap* snap = _scroll.Get()) snap->SnapHorizontalTo(0);
}

void GuestContainerController::SetupScrollrect() {
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    UI::ScrollRectSnap* snap = _scroll.Get();
    ScrollRect* scroll = snap ? snap->Scroll() : nullptr;
    Object* content = scroll ? scroll->content.Get() : nullptr;
    if (!json || !content || !guestGridTemplate || !guestButtonTemplate || gridButtonLimit <= 0)
        return;

    std::vector<std::pair<int, int>> order;  // id, list_order_no
    for (const auto& [id, chara] : json->Characters()) order.emplace_back(id, chara.list_order_no);
    // The sort is stable, so characters sharing a list_order_no keep the order in which
    // Characters() gives them.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    snap->FitHorizontalPages(static_cast<int>(order.size()), gridButtonLimit);

    World::BuildScope scope;
    Ref<GuestContainerController> self(this);
    Object* page = nullptr;
    for (size_t i = 0; i < order.size(); ++i) {
        const int id = order[i].first;
        // Index 0 opens a page, so page is set before the first button needs it. With a limit of
        // 6, indexes 0, 6 and 12 open GuestPage0, GuestPage1 and GuestPage2.
        if (i % static_cast<size_t>(gridButtonLimit) == 0) {
            page = &guestGridTemplate(content);
            page->SetName("GuestPage" + std::to_string(i / static_cast<size_t>(gridButtonLimit)));
        }
        Object& o = guestButtonTemplate(page);
        // Stable names: the autoplayer and the tests find a guest's button by them.
        o.SetName(Format("GuestButton{0:D2}", id));
        GuestButtonController* button = o.GetComponent<GuestButtonController>();
        if (!button) continue;
        // Recorded before the check for a met guest; further down, ButtonOf would return null for
        // unmet ones. Without a save manager, all guests count as unmet.
        _buttons[id] = Ref<GuestButtonController>(button);
        const SaveData::Entity::Guest* met = save ? save->Guests.Find(id) : nullptr;
        if (!met) continue;
        const Json::Entity::PopLevel level = met->GetRegularLevel();
        button->SetInteractable(true);
        button->SetCompleteActive(met->isCompleted);
        button->SetNewBadgeActive(!met->isRead);
        button->SetGaugeImage(Utility::GetGaugeSprite(level));
        button->SetGuestImage(Utility::LoadPicture(
            Json::CharacterTextureProvider::GetCharacterBg(id, static_cast<int>(level))));
        // The callback holds a Ref and looks the grid up at tap time, so a tap after the grid has
        // gone does nothing.
        button->AddOnClickListener([self, id] {
            if (GuestContainerController* grid = self.Get()) grid->OnClickGuest(id);
        });
    }
}

void GuestContainerController::OnClickGuest(int guestId) {
    SaveManager* save = SaveManager::Instance();
    const SaveData::Entity::Guest* met = save ? save->Guests.Find(guestId) : nullptr;
    if (!met) return;
    // Find gives a const record, so the flag is changed on a copy and handed back through Set.
    // This happens before onClick, so subscribers run after the guest is marked read.
    SaveData::Entity::Guest read = *met;
    read.isRead = true;
    save->Guests.Set(guestId, read);
    if (GuestButtonController* button = ButtonOf(guestId)) button->SetNewBadgeActive(false);
    onClick.OnNext(guestId);
}

GuestButtonController* GuestContainerController::ButtonOf(int guestId) const {
    auto it = _buttons.find(guestId);
    return it == _buttons.end() ? nullptr : it->second.Get();
}

}  // namespace Yorrel::Scene::Guest
