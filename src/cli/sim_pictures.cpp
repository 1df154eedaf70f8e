/*
 * Decides after each frame whether a notable screen has been up long enough to be photographed,
 * and under which path. Due walks the table of screens and asks Up about each one not yet taken;
 * Up recognises a screen by the objects present in the world, the save and the balloon count, and
 * hands the guest book's layers to GuestBookUp. Two maps carry the state between calls: when a
 * screen was first seen, and whether its path has been given out. Nothing is drawn or saved here:
 * the caller does that with the returned path.
 */
#include "cli/sim_pictures.hpp"

#include <algorithm>

#include "app/scene_holder.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/event/guest_event_reproduction.hpp"
#include "main/fever/fever_guchi_popup.hpp"
#include "main/reward/reward_button.hpp"
#include "main/reward/reward_popup.hpp"
#include "save/save_manager.hpp"
#include "scenes/guest/detail_view_controller.hpp"
#include "scenes/guest/guchi_list_controller.hpp"
#include "scenes/guest/guchi_node_controller.hpp"
#include "scenes/guest/guchi_view_controller.hpp"
#include "scenes/guest/ui_controller.hpp"

namespace Yorrel::Cli {
namespace {
/// How long a screen is up before its picture: past its opening animation, before the
/// autoplayer taps it away.
struct Screen {
    const char* name;
    // In the unit of the `now` given to Due.
    double after;
};
// Each name must be one that Up knows, and it also becomes the file name. The order is the
// priority when several screens are due in the same frame.
constexpr Screen kScreens[] = {
    {"stall", 0.5},
    {"popup", 0.8},
    {"conversation", 0.6},
    {"farewell", 0.7},
    {"empty-pot", 0.6},
    {"stocking", 0.8},
    {"ending", 4.0},
    {"title", 2.0},
    {"diary", 0.8},
    {"diary-entry", 0.8},
    {"catalogue", 0.8},
    {"guestbook", 0.8},
    {"guestbook-detail", 0.8},
    {"guestbook-complaint", 0.8},
    {"review", 0.6},
    {"reward-button", 0.5},
    {"reward-offer", 0.7},
    {"fever", 1.0},
};

/// Filled slots of the open diary: its picture waits for a page with a few entries.
int DiaryEntriesShown() {
    // With no such object the count stays 0, which fails the minimum of five that Up asks for.
    const engine::Object* content = engine::World::Get().Find("DiaryContent");
    int n = 0;
    if (content)
        for (const auto& slot : content->Children())
            if (const engine::Object* image = slot->Find("Image"); image && image->ActiveSelf())
                ++n;
    return n;
}

/// The diary's entry view, when the diary is open.
engine::Object* DiaryEntry() {
    engine::Object* page = engine::World::Get().Find("DiaryCanvas");
    // The view may be found while hidden; Up tells "diary" from "diary-entry" by whether it is
    // active.
    return page ? page->FindInChildren("DetailView") : nullptr;
}

/// The guest book's layers as they are on screen: the grid with some guests met, a guest's
/// list with heard complaints, a complaint view with no replay over it.
bool GuestBookUp(const std::string& screen) {
    namespace G = Scene::Guest;
    auto* page = engine::World::Get().FindObjectOfType<G::UIController>();
    // A page that is closing counts as gone, which also restarts its waiting time in Due.
    if (!page || page->IsClosing()) return false;
    const G::DetailViewController* detail = page->_detailView.Get();
    const G::GuchiViewController* view = page->_guchiView.Get();
    const bool detailShown = detail && detail->IsShown(), viewShown = view && view->IsShown();
    if (screen == "guestbook") {
        const SaveManager* save = SaveManager::Instance();
        return !detailShown && save && save->Guests.size() >= 2;
    }
    if (screen == "guestbook-detail") {
        // Complaint lists belong to tabs 2 and up. Lower tabs must be refused here, as the
        // subtraction below would go negative and wrap to a huge index.
        if (!detailShown || viewShown || detail->CurrentTab() < 2) return false;
        const auto& lists = detail->guchiLists;
        const size_t i = static_cast<size_t>(detail->CurrentTab() - 2);
        const G::GuchiListController* list = i < lists.size() ? lists[i].Get() : nullptr;
        std::vector<G::GuchiNodeController*> nodes;
        if (list) list->GetObject().GetComponentsInChildren(nodes);
        // One interactable node is enough; a list without any does not count as up.
        return std::any_of(nodes.begin(), nodes.end(), [](auto* n) { return n->IsInteractable(); });
    }
    if (screen == "guestbook-complaint") {
        const auto* replay = page->_replay.Get();
        return viewShown && !(replay && replay->GetObject().ActiveInHierarchy());
    }
    return false;
}

// True while the named screen is in a state worth a picture. Many cases also demand that no popup
// lies over it.
bool Up(const std::string& screen) {
    engine::World& w = engine::World::Get();
    if (screen == "stall") {
        const SaveManager* save = SaveManager::Instance();
        // No seat may still hold -1, and at least three balloons must be out.
        return save && std::count(save->SeatGuestIds.begin(), save->SeatGuestIds.end(), -1) == 0 &&
               Scene::Main::Balloon::BalloonManager::GetAllBalloonCount() >= 3 &&
               !w.Find("PopupCloseButton") && !w.Find("TapArea");
    }
    if (screen == "popup") return w.Find("PopupCloseButton") != nullptr;
    if (screen == "conversation") {
        bool found = false;
        w.ForEachObject([&](engine::Object& o) {
            // Other screens have a TapArea as well, so the parent decides. rfind with position 0
            // is a "starts with" test, which lets names with a suffix match.
            if (!found && o.Name() == "TapArea" && o.ActiveInHierarchy() && o.Parent() &&
                o.Parent()->Name().rfind("ExitConversationEvent", 0) == 0)
                found = true;
        });
        return found;
    }
    if (screen == "farewell" || screen == "empty-pot") {
        // A farewell waiting for its tap; the empty pot's line in the gauge.
        const char* view = screen == "farewell" ? "ExitMessageEvent" : nullptr;
        bool found = false;
        w.ForEachObject([&](engine::Object& o) {
            if (found || !o.ActiveInHierarchy()) return;
            // The cue sits two levels below the event's object, so the grandparent's name is
            // tested.
            if (view)
                found = o.Name() == "TapCue" && o.Parent() && o.Parent()->Parent() &&
                        o.Parent()->Parent()->Name().rfind(view, 0) == 0;
            else
                found = o.Name() == "OdenEmptyNotice";
        });
        return found && !w.Find("PopupCloseButton") && !w.Find("HelpCloseButton") &&
               !w.Find("PurchaseCanvas");
    }
    if (screen == "stocking") return w.Find("PurchaseCanvas") != nullptr;
    if (screen == "ending") return w.Find("EndingCanvas") != nullptr;
    if (screen == "title") return w.GetScene(SceneNames::Title) != nullptr;
    // The entry view must exist but be hidden, so this is the list page and not an open entry.
    if (screen == "diary")
        return DiaryEntry() && !DiaryEntry()->ActiveInHierarchy() && DiaryEntriesShown() >= 5 &&
               !w.Find("PopupCloseButton");
    if (screen == "diary-entry") return DiaryEntry() && DiaryEntry()->ActiveInHierarchy();
    if (screen == "catalogue") return w.Find("CatalogueCanvas") && !w.Find("PopupCloseButton");
    // The prefix covers the grid, the detail and the complaint screens.
    if (screen.rfind("guestbook", 0) == 0) return GuestBookUp(screen);
    if (screen == "review") return w.Find("ReviewCanvas") != nullptr;
    if (screen == "reward-button") {
        const engine::Object* button = w.Find("RewardBtn");
        const auto* reward =
            button ? button->GetComponent<Scene::Main::Reward::RewardButton>() : nullptr;
        // The button can be in the world without being shown, hence the visibility test.
        return reward && reward->IsVisible() && !w.Find("PopupCloseButton");
    }
    if (screen == "reward-offer") {
        const engine::Object* dialog = w.Find("RewardDialog");
        const auto* popup =
            dialog ? dialog->GetComponent<Scene::Main::Reward::RewardPopup>() : nullptr;
        return popup && !popup->isStarted;
    }
    if (screen == "fever")
        return w.FindObjectOfType<Scene::Main::Event::Popup::Fever::FeverGuchiPopup>() &&
               Scene::Main::Balloon::BalloonManager::GetAllBalloonCount() >= 2 &&
               !w.Find("PopupCloseButton") && !w.Find("AdRewardedVideo");
    // An unknown name is never up, so Due would never return a path for it.
    return false;
}
}  // namespace

bool SimPictures::Taken(const std::string& screen) const {
    auto it = _taken.find(screen);
    // The value has to be checked as well: Due's lookup by operator[] inserts a false entry for
    // screens not yet taken.
    return it != _taken.end() && it->second;
}

std::string SimPictures::PathOf(const std::string& screen) {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    // Marking it here keeps Due from offering the same screen again.
    _taken[screen] = true;
    return (_folder / (screen + ".png")).string();
}

// Returns at most one path per call; screens further down the table are then not looked at until
// the next call.
std::string SimPictures::Due(double now) {
    for (const Screen& s : kScreens) {
        if (_taken[s.name]) continue;
        if (!Up(s.name)) {
            // The wait must be unbroken. A popup seen at 10.0 and gone at 10.6 loses its start
            // time; seen again at 12.0, it is due from 12.8.
            _since.erase(s.name);
            continue;
        }
        // try_emplace keeps an existing entry, so this is the time of the first sighting and not
        // of the latest.
        const double since = _since.try_emplace(s.name, now).first->second;
        if (now - since < s.after) continue;
        std::error_code ec;
        std::filesystem::create_directories(_folder, ec);
        // Set before anything is saved, so the path is given out only once and the caller must use
        // it for the very next frame.
        _taken[s.name] = true;
        return (_folder / (std::string(s.name) + ".png")).string();
    }
    return "";
}

}  // namespace Yorrel::Cli
