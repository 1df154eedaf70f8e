/*
 * Plays the game by finding named objects on screen and injecting taps at their places. Act is the
 * heartbeat: once per glance it offers the turn to the helpers in a fixed order, and the first
 * that returns true ends the glance, whether it tapped or is only waiting. Restocking and the
 * visits to the diary, catalogue and guest book are state machines that advance from glance to
 * glance, with at most one tap in each. They share _seen (when an object was first noticed) and
 * _nextTap (the earliest time for another tap).
 */
#include "cli/autoplayer.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "data/json_manager.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/event/guest_event_reproduction.hpp"
#include "main/reward/reward_button.hpp"
#include "main/reward/reward_popup.hpp"
#include "save/save_manager.hpp"
#include "scenes/guest/detail_view_controller.hpp"
#include "scenes/guest/guchi_list_controller.hpp"
#include "scenes/guest/guchi_node_controller.hpp"
#include "scenes/guest/guchi_view_controller.hpp"
#include "scenes/guest/guest_book_page.hpp"
#include "scenes/guest/guest_container_controller.hpp"
#include "scenes/guest/ui_controller.hpp"
#include "scenes/purchase/purchase_page.hpp"
#include "scenes/purchase/purchase_ui_controller.hpp"
#include "scenes/review/ui_controller.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::Cli {
namespace {
/// Taps a finger can manage: four a second.
constexpr double kTapInterval = 0.25;
/// A popup or an event page is read before it is tapped away.
constexpr double kReadTime = 1.0;
/// An ending's story is read for a while before returning.
constexpr double kEndingReadTime = 6.0;
/// How often the player looks at the screen (it reacts no quicker than that).
constexpr double kGlanceInterval = 0.1;
/// A restock that has not finished by then is given up (and tried again later).
constexpr double kRestockPatience = 20.0;
/// The diary is looked at no more often than this, and only while something is new in it.
constexpr double kDiaryInterval = 1800.0;
/// An entry of the diary is read this long before it is closed.
constexpr double kEntryReadTime = 2.5;
/// A visit of a menu page that has not finished by then is cut short.
constexpr double kVisitPatience = 60.0;
/// The catalogue is looked over for this long, turning one page halfway.
constexpr double kCatalogueTime = 3.0;
/// A guest-book visit that has not finished by then is given up.
constexpr double kBrowsePatience = 60.0;

engine::Object* Find(const char* name) { return engine::World::Get().Find(name); }

/// A finger at the object's place would touch it (nothing drawn over it takes the touch).
bool Reachable(const engine::Object& o) {
    // The touch often lands on a child, such as a button's label or picture, so the search climbs
    // from the hit object through its parents. Meeting the object on the way counts as reachable;
    // hitting something else, or nothing, does not.
    for (const engine::Object* hit = engine::Input::HitTest(o.WorldPosition()); hit;
         hit = hit->Parent())
        if (hit == &o) return true;
    return false;
}

// Pads to two digits to match the buttons' object names: 7 gives "FoodButton07" and 12 gives
// "FoodButton12".
std::string FoodButtonName(int foodId) {
    return std::string("FoodButton") + (foodId < 10 ? "0" : "") + std::to_string(foodId);
}
}  // namespace

// Puts every visit back to idle and zeroes the times, so the next Act may look and tap at once.
// Clearing _seen makes all reading delays count afresh. The notes, the visit counters and
// _knownFoods are kept.
void Autoplayer::Reset() {
    _seen.clear();
    _nextTap = 0;
    _nextGlance = 0;
    _buying = Buying::Idle;
    _nextRestockTry = 0;
    _diary = Visit::Idle;
    _catalogue = Visit::Idle;
    _browsing = kBrowseIdle;
}

// Gives the nearest moment after `now` at which a tap may become possible, or infinity when there
// is none. Each seen object offers one time per waiting period: seen at 10.0 with a _tapDelay of
// 0.8, it offers 10.8, 11.0, 12.5 and 16.0, so at 10.9 the answer is 11.0. Times equal to `now`
// are passed over, so the result always lies ahead. The intervals between visits are not
// considered.
double Autoplayer::NextDue(double now) const {
    double due = std::numeric_limits<double>::infinity();
    auto consider = [&](double t) {
        if (t > now) due = std::min(due, t);
    };
    consider(_nextTap);
    for (const auto& [ref, since] : _seen)
        for (double wait : {_tapDelay, kReadTime, kEntryReadTime, kEndingReadTime})
            consider(since + wait);
    return due;
}

// Hands over the notes once. A vector that was moved from has unspecified contents, so the clear
// is what makes the next batch start empty.
std::vector<std::string> Autoplayer::TakeNotes() {
    auto out = std::move(_notes);
    _notes.clear();
    return out;
}

// The first call for an object records it and returns 0, so asking is also what starts its clock.
// An object that is hidden and shown again keeps its first time, because Act drops only entries
// whose reference has gone null; a caller that reuses a view must erase the entry itself.
double Autoplayer::Age(engine::Object& o, double now) {
    for (const auto& [ref, since] : _seen)
        if (ref.Get() == &o) return now - since;
    _seen.emplace_back(o.GetRef(), now);
    return 0;
}

// Null covers three cases: the object is absent, something lies over it, or it was pressed before
// and has not yet gone. The last keeps a button from being tapped a second time while its window
// is still closing.
engine::Object* Autoplayer::Unpressed(const char* name) const {
    engine::Object* o = Find(name);
    if (!o || !Reachable(*o)) return nullptr;
    for (const auto& ref : _pressed)
        if (ref.Get() == o) return nullptr;
    return o;
}

// For buttons that must be tapped once only. Targets that take several taps, such as event pages
// and arrows, go through Tap directly, since a remembered button is refused by Unpressed.
void Autoplayer::Press(engine::Object& o, double now) {
    _pressed.push_back(o.GetRef());
    Tap(o, now);
}

void Autoplayer::Tap(const engine::Object& target, double now) {
    // A real tap through the input system, at the object's place on screen.
    engine::Input::InjectTap(target.WorldPosition());
    // Act checks this time before it lets any helper tap. After a tap at 10.0, glances at 10.1 and
    // 10.2 only note balloons, and the one at 10.3 may tap again.
    _nextTap = now + kTapInterval;
}

// Without a SaveManager nothing is done, and the helpers rely on that: Restock, for one, uses the
// save without testing it.
void Autoplayer::Act(double now) {
    if (!SaveManager::Instance() || now < _nextGlance) return;
    _nextGlance = now + kGlanceInterval;
    std::erase_if(_seen, [](const auto& entry) { return entry.first.Get() == nullptr; });
    // A pressed button is forgotten once it is gone or inactive. This lets a view that is hidden
    // and shown again have its button pressed anew, where a lasting entry would leave it open.
    std::erase_if(_pressed, [](const auto& ref) {
        return ref.Get() == nullptr || !ref.Get()->ActiveInHierarchy();
    });
    if (now < _nextTap) {
        // Still note what appears, so the delays count from when it was first on screen.
        for (auto* b : Scene::Main::Balloon::BalloonManager::All()) Age(b->GetObject(), now);
        return;
    }
    // While _knownFoods is negative there is no earlier count to compare with, so the first
    // reading only sets it. Foods owned from the start therefore do not call for a catalogue
    // visit; a later rise, say from 4 to 5, does.
    if (const SaveManager* save = SaveManager::Instance()) {
        const int released = static_cast<int>(save->ReleasedFoodIds.size());
        if (_knownFoods >= 0 && released > _knownFoods) _catalogueDue = true;
        _knownFoods = released;
    }
    // The order is the priority: whatever lies on top of the screen must be dealt with before
    // anything beneath it can be tapped. The diary and the catalogue return true for as long as
    // they are open, which also keeps Restock and Browse from starting over them.
    if (Dismiss(now) || (_acceptRewards && TakeReward(now)) || ReadDiary(now) ||
        BrowseCatalogue(now))
        return;
    // A restock and a visit to the guest book never overlap: each needs the menu row.
    if (_browsing == kBrowseIdle && Restock(now)) return;
    if (_buying == Buying::Idle && Browse(now)) return;
    TapBalloon(now);
}

// Goes through what can cover the game and returns true while something is being read or was just
// tapped. A pressed button no longer counts, so the checks after it run while its window closes.
// The interstitial is the exception: it holds every glance until it is gone, even when its close
// button cannot be reached yet.
bool Autoplayer::Dismiss(double now) {
    // An interstitial covers everything: wait for its close button, then press it.
    if (Find("AdInterstitial")) {
        if (engine::Object* close = Unpressed("InterstitialCloseButton")) {
            if (Age(*close, now) < kReadTime) return true;
            _notes.push_back("interstitial closed");
            Press(*close, now);
        }
        return true;
    }
    // Both names are needed: a "ReturnButton" counts as an ending's only while the EndingCanvas is
    // there too. The wait is the longer one, six seconds from when the button was first seen in
    // reach.
    if (engine::Object* ret = Unpressed("ReturnButton"); ret && Find("EndingCanvas")) {
        if (Age(*ret, now) < kEndingReadTime) return true;
        ++_endingsShown;
        _notes.push_back("ending read, return tapped");
        Press(*ret, now);
        return true;
    }
    if (engine::Object* help = Unpressed("HelpCloseButton")) {
        if (Age(*help, now) < kReadTime) return true;
        _notes.push_back("help closed");
        Press(*help, now);
        return true;
    }
    // Asked for a rating: not now, as a player in the middle of an evening would.
    if (engine::Object* later = Unpressed(Scene::Review::UIController::NO_BUTTON)) {
        if (Age(*later, now) < kReadTime) return true;
        _notes.push_back("review prompt: not now");
        Press(*later, now);
        return true;
    }
    if (engine::Object* close = Unpressed("PopupCloseButton")) {
        if (Age(*close, now) < kReadTime) return true;
        const engine::Object* popup = close->Parent() ? close->Parent()->Parent() : nullptr;
        _notes.push_back("popup closed: " + (popup ? popup->Name() : std::string("?")));
        Press(*close, now);
        return true;
    }
    // Guest events: entrance lines, farewells with the bill, conversations, advice. One a
    // menu page covers waits until the page is closed.
    engine::Object* page = Find("TapArea");
    if (page && !Reachable(*page)) {
        // Two events at once (a farewell talk over an entrance): the one on top takes the tap.
        page = nullptr;
        // Find gives a single object of that name, which may be the covered one, so all objects
        // are searched for an active TapArea within reach. If none is found, page stays null and
        // the glance goes on to the other helpers.
        engine::World::Get().ForEachObject([&page](engine::Object& o) {
            if (!page && o.Name() == "TapArea" && o.ActiveInHierarchy() && Reachable(o)) page = &o;
        });
    }
    if (page) {
        if (Age(*page, now) < kReadTime) return true;
        // The area is not remembered as pressed, because an event may need several taps. Only the
        // first waits for the reading time; while the same area stays, later taps follow at the
        // tap interval.
        Tap(*page, now);
        return true;
    }
    return false;
}

// Picks foods greedily within the money at hand, each released food at most once. An empty result
// means that nothing can be bought, or that the save or the master data is not there.
std::vector<int> Autoplayer::ChooseFoods() const {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return {};
    // Foods that draw someone whose story is not complete yet come first, cheapest first;
    // the pot is then filled up.
    std::set<int> open;
    // A guest without a record has not been met and counts as open, just like one whose story is
    // unfinished.
    for (const auto& [id, c] : json->Characters()) {
        const auto* g = save->Guests.Find(id);
        if (!g || !g->isCompleted) open.insert(id);
    }
    struct Pick {
        int id, cost, sell, draws;
    };
    std::vector<Pick> picks;
    for (int foodId : save->ReleasedFoodIds) {
        const auto* food = json->Foods().get(foodId);
        if (!food) continue;
        int draws = 0;
        for (const auto& [cid, c] : json->Characters())
            if (open.count(cid) && std::find(c.favorite_food_ids.begin(), c.favorite_food_ids.end(),
                                             foodId) != c.favorite_food_ids.end())
                ++draws;
        picks.push_back({foodId, food->cost_price, food->sell_price, draws});
    }
    // The pot's other slots go to the dearest foods: they bring the guests who still come
    // back, and their money releases the foods the rest of the cast is waiting for.
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
        // Foods with a draw come before those without, then each group has its own order. With A
        // (draws 1, cost 50), B (draws 2, cost 30), C (no draw, sells at 80) and D (no draw, sells
        // at 40) the order is B, A, C, D. The number of draws beyond zero does not matter.
        if ((a.draws > 0) != (b.draws > 0)) return a.draws > 0;
        return a.draws > 0 ? a.cost < b.cost : a.sell > b.sell;
    });
    std::vector<int> chosen;
    int price = 0;
    for (const Pick& p : picks) {
        if (chosen.size() >= 8) break;  // a full pot
        // A food that is too dear is skipped rather than ending the search, as a cheaper one may
        // follow. With 100 to spend and costs of 30, 50, 40 and 20 in this order, the third would
        // make 120 and is left out, and the fourth brings the total to exactly 100.
        if (price + p.cost > save->Money) continue;
        chosen.push_back(p.id);
        price += p.cost;
    }
    return chosen;
}

// Runs one purchase from the menu to the closed page: Opening, Choosing, Paying, Leaving. True
// means the glance is taken; false lets Act go on to the guest book and the balloons. The page is
// searched for only during a purchase.
bool Autoplayer::Restock(double now) {
    SaveManager* save = SaveManager::Instance();
    auto* page =
        _buying == Buying::Idle
            ? nullptr
            : engine::World::Get().FindObjectOfType<Scene::Purchase::PurchaseUIController>();
    // The limit counts from the tap on the menu and covers all the steps, Leaving included. So a
    // page that stays open after paying is also left through its back button, and the next try
    // waits a minute.
    if (_buying != Buying::Idle && now - _buyingSince > kRestockPatience) {
        _notes.push_back("restock given up");
        if (engine::Object* back = Find("BackButton")) Tap(*back, now);
        _buying = Buying::Idle;
        _nextRestockTry = now + 60;
        return true;
    }
    switch (_buying) {
        case Buying::Idle: {
            // A restock starts only when the served food has run out.
            if (save->ServedFoodsAvailableTime > 0.0f || now < _nextRestockTry) return false;
            _wanted = ChooseFoods();
            engine::Object* entry = Find("MenuPurchase");
            if (_wanted.empty() || !entry) {
                _nextRestockTry = now + 30;  // nothing to pay with yet: look again later
                return false;
            }
            Tap(*entry, now);
            _buying = Buying::Opening;
            _buyingSince = now;
            return true;
        }
        case Buying::Opening:
            // The buttons take their callbacks at the end of the page's first frame.
            if (!page || Age(page->GetObject(), now) < 0.1) return true;
            _buying = Buying::Choosing;
            [[fallthrough]];
        case Buying::Choosing: {
            // The page has gone without a purchase, so the visit ends. _nextRestockTry is left
            // alone, which lets a new attempt start as soon as the menu entry is found again.
            if (!page) return (_buying = Buying::Idle), false;
            auto* snap = engine::World::Get().FindObjectOfType<UI::ScrollRectSnap>();
            // While the pages slide, the buttons are still moving and the page index is not final,
            // so nothing is tapped.
            if (!snap || !snap->IsSettled()) return true;
            const auto& selected = page->SelectedFoodIds();
            auto isSelected = [&](int id) {
                return std::find(selected.begin(), selected.end(), id) != selected.end();
            };
            auto isWanted = [&](int id) {
                return std::find(_wanted.begin(), _wanted.end(), id) != _wanted.end();
            };
            // Zero means that nothing is left to change, so this relies on food ids not being
            // zero. The choice is worked out from the page's real selection at each glance, which
            // repeats a tap that did not take. With 3 and 7 wanted and 5 selected, the taps are 5
            // (off), 3, then 7, and the next glance moves on to Paying.
            int toggle = 0;
            for (int id : selected)
                if (!isWanted(id)) toggle = id;
            if (!toggle)
                for (int id : _wanted)
                    if (!isSelected(id)) {
                        toggle = id;
                        break;
                    }
            if (!toggle) {
                _buying = Buying::Paying;
                return true;
            }
            // Only one step is made per glance: an arrow tap towards the food's page, or the tap
            // on its button once that page is showing.
            const int want = Scene::Purchase::GridPageOf(toggle);
            const int at = snap->GetCurrentHorizontalIndex();
            if (want != at) {
                if (engine::Object* arrow = Find(want > at ? "NextPageButton" : "PrevPageButton"))
                    Tap(*arrow, now);
                return true;
            }
            if (engine::Object* button = Find(FoodButtonName(toggle).c_str())) Tap(*button, now);
            return true;
        }
        case Buying::Paying: {
            engine::Object* pay = Find("PurchaseButton");
            if (!page || !pay) return (_buying = Buying::Idle), false;
            const int price = page->SelectedFoodsPrice();
            Tap(*pay, now);
            std::string note = "restock for " + std::to_string(price) + ":";
            for (int id : page->SelectedFoodIds()) note += " " + std::to_string(id);
            _notes.push_back(note);
            // Whether the payment went through is not checked here; Leaving just waits for the
            // page to vanish.
            _buying = Buying::Leaving;
            return true;
        }
        case Buying::Leaving:
            if (page) return true;  // the page slides away
            _buying = Buying::Idle;
            return false;
    }
    return false;
}

// Food must still be on sale, because once it runs out Restock needs the menu. The diary and the
// catalogue ask this only before they start, so a visit under way is not broken off when the food
// ends.
bool Autoplayer::FreeToBrowse() const {
    const SaveManager* save = SaveManager::Instance();
    return _buying == Buying::Idle && _browsing == kBrowseIdle && save &&
           save->ServedFoodsAvailableTime > 0.0f;
}

// Opens the diary when its badge shows something new, reads the new entries one by one and leaves.
// It returns true from the tap on the menu until the page is gone, so nothing else is tapped
// meanwhile.
bool Autoplayer::ReadDiary(double now) {
    switch (_diary) {
        case Visit::Idle: {
            if (now < _nextDiary || !FreeToBrowse() || _catalogue != Visit::Idle) return false;
            engine::Object* badge = Find("DiaryNewBadge");
            engine::Object* entry = Find("MenuDiary");
            if (!badge || !badge->ActiveInHierarchy() || !entry || !Reachable(*entry)) return false;
            Tap(*entry, now);
            _diary = Visit::Opening;
            _diarySince = now;
            return true;
        }
        case Visit::Opening: {
            engine::Object* page = Find("DiaryCanvas");
            if (!page) {
                // If the page has not appeared two seconds after the tap, the visit is dropped and
                // the full interval passes before the next try.
                if (now - _diarySince > 2.0)
                    _diary = Visit::Idle, _nextDiary = now + kDiaryInterval;
                return _diary != Visit::Idle;
            }
            if (Age(*page, now) < kReadTime) return true;
            ++_diaryVisits;
            _notes.push_back("diary opened");
            _diary = Visit::Reading;
            [[fallthrough]];
        }
        case Visit::Reading: {
            engine::Object* page = Find("DiaryCanvas");
            if (!page) return (_diary = Visit::Idle), false;
            auto leave = [&] {
                if (engine::Object* back = page->FindInChildren("BackButton")) Tap(*back, now);
                _diary = Visit::Leaving;
                return true;
            };
            // Counted from the tap on the menu, so a long row of new entries is cut off after a
            // minute.
            if (now - _diarySince > kVisitPatience) return leave();
            if (engine::Object* detail = page->FindInChildren("DetailView");
                detail && detail->ActiveInHierarchy()) {
                // After the press the button is remembered, so this finds nothing while the view
                // fades out, and the return below keeps the glance until the view is inactive.
                if (engine::Object* close = Unpressed("DiaryEntryCloseButton")) {
                    if (Age(*close, now) < kEntryReadTime) return true;
                    ++_diaryEntriesRead;
                    _notes.push_back("diary entry read");
                    Press(*close, now);
                    // The view is reused for the next entry: its reading time starts afresh.
                    std::erase_if(
                        _seen, [close](const auto& entry) { return entry.first.Get() == close; });
                }
                return true;  // reading, or fading out
            }
            // The first new entry from the top, scrolled to when it is out of the view.
            engine::Object* content = page->FindInChildren("DiaryContent");
            engine::Object* target = nullptr;
            if (content)
                for (const auto& slot : content->Children())
                    if (engine::Object* mark = slot->Find("New"); mark && mark->ActiveSelf()) {
                        target = slot->Find("Image");
                        break;
                    }
            // No entry marked as new means that everything has been read.
            if (!target) return leave();
            if (Reachable(*target)) {
                Tap(*target, now);
                return true;
            }
            // World y grows upwards, so an entry with a smaller y than the content's parent lies
            // further down the list and needs the down arrow. An arrow that is missing, hidden or
            // covered ends the visit, or the same entry would be sought until the patience runs
            // out.
            const bool below = target->WorldPosition().y < content->Parent()->WorldPosition().y;
            engine::Object* arrow =
                page->FindInChildren(below ? "DiaryDownButton" : "DiaryUpButton");
            if (!arrow || !arrow->ActiveInHierarchy() || !Reachable(*arrow)) return leave();
            Tap(*arrow, now);
            return true;
        }
        case Visit::Leaving:
            if (engine::Object* page = Find("DiaryCanvas")) {
                // The page slides away; a back tap that did not take is tried again.
                if (now - _diarySince > kVisitPatience + 5.0) {
                    if (engine::Object* back = page->FindInChildren("BackButton")) Tap(*back, now);
                    _notes.push_back("diary: back tapped again");
                    _diarySince = now - kVisitPatience;
                }
                return true;
            }
            _diary = Visit::Idle;
            _nextDiary = now + kDiaryInterval;
            return false;
    }
    return false;
}

// Makes one visit after a new food was released: open, look, turn a page, look again, go back. It
// shares its gate with the diary, and neither starts while the other is under way.
bool Autoplayer::BrowseCatalogue(double now) {
    switch (_catalogue) {
        case Visit::Idle: {
            if (!_catalogueDue || !FreeToBrowse() || _diary != Visit::Idle) return false;
            engine::Object* entry = Find("MenuFood");
            if (!entry || !Reachable(*entry)) return false;
            // Cleared with the tap, not when the page shows, so a page that fails to open is not
            // tried again until another food is released.
            _catalogueDue = false;
            Tap(*entry, now);
            _catalogue = Visit::Opening;
            _catalogueSince = now;
            return true;
        }
        case Visit::Opening: {
            engine::Object* page = Find("CatalogueCanvas");
            if (!page) {
                if (now - _catalogueSince > 2.0) _catalogue = Visit::Idle;
                return _catalogue != Visit::Idle;
            }
            ++_catalogueVisits;
            _notes.push_back("catalogue opened");
            _catalogue = Visit::Reading;
            // The clock restarts here: from now on it measures the looking time, not the wait for
            // the page.
            _catalogueSince = now;
            _catalogueTurned = false;
            return true;
        }
        case Visit::Reading: {
            engine::Object* page = Find("CatalogueCanvas");
            if (!page) return (_catalogue = Visit::Idle), false;
            const double looked = now - _catalogueSince;
            // Of the three seconds, the first half passes before the page is turned and the rest
            // before the back tap. The turn counts as done even when there is no arrow to tap, so
            // a catalogue of one page does not hold up the visit.
            if (looked < kCatalogueTime / 2) return true;
            if (!_catalogueTurned) {
                _catalogueTurned = true;
                engine::Object* next = page->FindInChildren("NextPageButton");
                if (next && next->ActiveInHierarchy() && Reachable(*next)) Tap(*next, now);
                return true;
            }
            if (looked < kCatalogueTime) return true;
            if (engine::Object* back = page->FindInChildren("BackButton")) Tap(*back, now);
            _catalogue = Visit::Leaving;
            return true;
        }
        case Visit::Leaving:
            if (engine::Object* page = Find("CatalogueCanvas")) {
                if (now - _catalogueSince > kVisitPatience) {
                    if (engine::Object* back = page->FindInChildren("BackButton")) Tap(*back, now);
                    _notes.push_back("catalogue: back tapped again");
                    // Leaves five seconds on the patience: the clock reads 55 after this, and the
                    // next back tap comes once it passes 60.
                    _catalogueSince = now - kVisitPatience + 5.0;
                }
                return true;
            }
            _catalogue = Visit::Idle;
            return false;
    }
    return false;
}

// Also used to stay on the same step, since setting the time again starts a new reading pause.
void Autoplayer::BrowseStep(int step, double now) {
    _browsing = step;
    _browsingSince = now;
}

// Reads one complaint of one guest per visit, in the steps Grid, Detail, List, Complaint, Back,
// Leave and Closing. A step that does not find what it needs jumps to a later one, never back, and
// the patience for the whole visit bounds the steps that may wait.
bool Autoplayer::Browse(double now) {
    namespace G = Scene::Guest;
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return false;
    // The page is looked for only during a visit: a search of every object is dear.
    auto* page = _browsing == kBrowseIdle
                     ? nullptr
                     : engine::World::Get().FindObjectOfType<G::UIController>();
    if (_browsing == kBrowseIdle) {
        if (now < _nextBrowse || save->Guests.empty()) return false;
        if (_diary != Visit::Idle || _catalogue != Visit::Idle) return false;
        engine::Object* entry = Find("MenuGuest");
        if (!entry || !Reachable(*entry)) return false;
        Tap(*entry, now);
        _browseStarted = now;
        _browseGuest = _browseGuchi = 0;
        BrowseStep(kBrowseGrid, now);
        return true;
    }
    if (now - _browseStarted > kBrowsePatience) {
        _notes.push_back("guest book given up");
        if (engine::Object* back = Find("BackButton"); page && back) Tap(*back, now);
        _browsing = kBrowseIdle;
        _nextBrowse = now + _guestBookInterval;
        return true;
    }
    // Checked before the reading pause and before the test for a missing page, because here the
    // missing page is the sign of success. Counting the visit also moves the rotation on to the
    // next guest and complaint.
    if (_browsing == kBrowseClosing) {
        if (page) return true;  // the page slides away
        ++_guestBookVisits;
        _notes.push_back(
            "guest book read: guest " + std::to_string(_browseGuest) +
            (_browseGuchi ? ", complaint " + std::to_string(_browseGuchi) : std::string()));
        _browsing = kBrowseIdle;
        _nextBrowse = now + _guestBookInterval;
        return false;
    }
    if (!page) return true;  // still opening
    // Every step is looked at for a moment before the next tap.
    if (now - _browsingSince < kReadTime) return true;
    G::DetailViewController* detail = page->_detailView.Get();
    G::GuchiViewController* view = page->_guchiView.Get();
    switch (_browsing) {
        case kBrowseGrid: {
            // An unread guest first, else the next met guest in list order, visit by visit.
            std::vector<std::pair<int, int>> order;  // list number, id
            for (const auto& [id, c] : json->Characters()) order.emplace_back(c.list_order_no, id);
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::pair<int, int>> met;  // place, id
            for (size_t i = 0; i < order.size(); ++i)
                if (save->Guests.Contains(order[i].second))
                    met.emplace_back(static_cast<int>(i), order[i].second);
            if (met.empty()) return BrowseStep(kBrowseLeave, now), true;
            // The visit count picks in turn: with three guests met, visit number 4 takes index 1.
            // An unread guest found in the loop below overrides this.
            auto pick = met[static_cast<size_t>(_guestBookVisits) % met.size()];
            for (const auto& m : met)
                if (!save->Guests.Find(m.second)->isRead) {
                    pick = m;
                    break;
                }
            _browseGuest = pick.second;
            G::GuestContainerController* grid = page->guestContainer.Get();
            UI::ScrollRectSnap* snap = grid ? grid->_scroll.Get() : nullptr;
            if (!snap || !snap->IsSettled()) return true;
            // The place is the guest's position among all characters, the unmet ones included,
            // because the grid's page is worked out from it. The arrow tap does not start a new
            // step, so the same guest is looked for again on the next page.
            const int want = G::GridPageOf(pick.first), at = snap->GetCurrentHorizontalIndex();
            if (want != at) {
                if (engine::Object* arrow = Find(want > at ? "NextPageButton" : "PrevPageButton"))
                    Tap(*arrow, now);
                return true;
            }
            const std::string name = std::string("GuestButton") + (_browseGuest < 10 ? "0" : "") +
                                     std::to_string(_browseGuest);
            if (engine::Object* button = Find(name.c_str()); button && Reachable(*button))
                Tap(*button, now);
            BrowseStep(kBrowseDetail, now);
            return true;
        }
        case kBrowseDetail: {
            if (!detail || !detail->IsShown()) return BrowseStep(kBrowseLeave, now), true;
            // An unread complaint first, else the next heard one, visit by visit.
            const auto* heard = save->Guchies.Find(_browseGuest);
            const auto* records = json->Guchies().get(_browseGuest);
            std::vector<int> ids;
            if (heard && records)
                for (const auto& [gid, g] : *records)
                    if (heard->Contains(gid)) ids.push_back(gid);
            if (ids.empty()) return BrowseStep(kBrowseBack, now), true;
            _browseGuchi = ids[static_cast<size_t>(_guestBookVisits) % ids.size()];
            for (int gid : ids)
                if (!heard->Find(gid)->isRead) {
                    _browseGuchi = gid;
                    break;
                }
            const int tab = G::TabOfWeight(static_cast<int>(records->at(_browseGuchi).guchi_type));
            if (engine::Object* button = Find(("GuestTab" + std::to_string(tab)).c_str()))
                Tap(*button, now);
            BrowseStep(kBrowseList, now);
            return true;
        }
        case kBrowseList: {
            const int tab = detail ? detail->CurrentTab() : 0;
            // The complaint lists belong to the tabs from 2 on, so tab 3 uses guchiLists[1]. A tab
            // below 2, or one past the last list, gives no list, and the visit goes back.
            G::GuchiListController* list =
                detail && tab >= 2 && static_cast<size_t>(tab - 2) < detail->guchiLists.size()
                    ? detail->guchiLists[static_cast<size_t>(tab - 2)].Get()
                    : nullptr;
            engine::Object* node = list ? list->NodeOf(_browseGuchi) : nullptr;
            if (!node || !Reachable(*node)) {
                // Scrolled out of sight: any heard one in view will do.
                node = nullptr;
                if (list)
                    if (engine::Object* content =
                            list->_rect.Get() ? list->_rect->content.Get() : nullptr)
                        for (auto& row : content->Children()) {
                            auto* c = row->GetComponent<G::GuchiNodeController>();
                            if (c && c->IsInteractable() && !row->IsDestroying() &&
                                Reachable(*row)) {
                                node = row.get();
                                break;
                            }
                        }
            }
            if (!node) return BrowseStep(kBrowseBack, now), true;
            Tap(*node, now);
            BrowseStep(kBrowseComplaint, now);
            return true;
        }
        case kBrowseComplaint: {
            // A replayed conversation lies over the view: its pages are read first, one a moment.
            if (auto* replay = page->_replay.Get();
                replay && replay->GetObject().ActiveInHierarchy()) {
                engine::Object* tapArea = replay->GetObject().Find("TapArea");
                if (replay->IsPlaying() && tapArea && Reachable(*tapArea)) Tap(*tapArea, now);
                // Staying on this step restarts the pause, so a replay gets one tap a second at
                // most. When it is no longer active, the complaint view itself is closed.
                BrowseStep(kBrowseComplaint, now);
                return true;
            }
            if (engine::Object* close = Find("GuchiCloseButton"); view && view->IsShown() && close)
                Tap(*close, now);
            BrowseStep(kBrowseBack, now);
            return true;
        }
        case kBrowseBack:
            // The detail view is closed before the page's back button is used; if it is not shown,
            // the step passes without a tap.
            if (engine::Object* close = Find("DetailCloseButton");
                detail && detail->IsShown() && close)
                Tap(*close, now);
            BrowseStep(kBrowseLeave, now);
            return true;
        case kBrowseLeave:
            if (engine::Object* back = Find("BackButton")) Tap(*back, now);
            BrowseStep(kBrowseClosing, now);
            return true;
        default:
            return false;
    }
}

// Follows an offer backwards, from the video to the dialog to the button, since each covers the
// one after it. A playing video or an open dialog holds the glance.
bool Autoplayer::TakeReward(double now) {
    using Scene::Main::Reward::RewardButton;
    using Scene::Main::Reward::RewardPopup;
    // The video plays to its end, whatever else waits.
    if (Find("AdRewardedVideo")) return true;
    if (engine::Object* dialog = Find("RewardDialog")) {
        const auto* popup = dialog->GetComponent<RewardPopup>();
        // Once the popup has started, its yes button must not be tapped again.
        if (popup && popup->isStarted) return true;
        engine::Object* yes = dialog->FindInChildren("YesButton");
        if (!yes || !Reachable(*yes) || Age(*yes, now) < kReadTime) return true;
        ++_offersAccepted;
        _notes.push_back("reward offer accepted");
        Tap(*yes, now);
        return true;
    }
    engine::Object* button = Find("RewardBtn");
    const auto* reward = button ? button->GetComponent<RewardButton>() : nullptr;
    if (!reward || !reward->IsVisible() || !Reachable(*button)) return false;
    // Unlike the dialog, a button that is still too new returns false, so the player goes on with
    // other things. Its age counts from when it was first both visible and within reach.
    if (Age(*button, now) < kReadTime) return false;
    _notes.push_back("reward button tapped");
    Tap(*button, now);
    return true;
}

// Taps the first balloon in the manager's order that is old enough, accepts touches and is not
// covered.
bool Autoplayer::TapBalloon(double now) {
    using Scene::Main::Balloon::BalloonManager;
    using Scene::Main::Balloon::BalloonTapReceiver;
    const engine::Object* target = nullptr;
    for (auto* b : BalloonManager::All()) {
        const double age = Age(b->GetObject(), now);
        // The loop does not stop at a target: Age has to run for every balloon, or those further
        // on would start their delay only after this one is gone.
        if (target || age < _tapDelay) continue;
        auto* receiver = b->GetObject().GetComponent<BalloonTapReceiver>();
        if (!receiver || !receiver->AcceptsTouch() || !b->GetObject().ActiveInHierarchy()) continue;
        if (!Reachable(b->GetObject())) continue;
        target = &b->GetObject();
    }
    if (!target) return false;
    Tap(*target, now);
    return true;
}

}  // namespace Yorrel::Cli
