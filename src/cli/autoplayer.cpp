#include "cli/autoplayer.hpp"

#include <algorithm>
#include <set>

#include "data/json_manager.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "save/save_manager.hpp"
#include "scenes/purchase/purchase_page.hpp"
#include "scenes/purchase/purchase_ui_controller.hpp"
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

engine::Object* Find(const char* name) { return engine::World::Get().Find(name); }

/// A finger at the object's place would touch it (nothing drawn over it takes the touch).
bool Reachable(const engine::Object& o) {
    for (const engine::Object* hit = engine::Input::HitTest(o.WorldPosition()); hit; hit = hit->Parent())
        if (hit == &o) return true;
    return false;
}

std::string FoodButtonName(int foodId) {
    return std::string("FoodButton") + (foodId < 10 ? "0" : "") + std::to_string(foodId);
}
}  // namespace

void Autoplayer::Reset() {
    _seen.clear();
    _nextTap = 0;
    _nextGlance = 0;
    _buying = Buying::Idle;
    _nextRestockTry = 0;
}

std::vector<std::string> Autoplayer::TakeNotes() {
    auto out = std::move(_notes);
    _notes.clear();
    return out;
}

double Autoplayer::Age(engine::Object& o, double now) {
    for (const auto& [ref, since] : _seen)
        if (ref.Get() == &o) return now - since;
    _seen.emplace_back(o.GetRef(), now);
    return 0;
}

engine::Object* Autoplayer::Unpressed(const char* name) const {
    engine::Object* o = Find(name);
    if (!o || !Reachable(*o)) return nullptr;
    for (const auto& ref : _pressed)
        if (ref.Get() == o) return nullptr;
    return o;
}

void Autoplayer::Press(engine::Object& o, double now) {
    _pressed.push_back(o.GetRef());
    Tap(o, now);
}

void Autoplayer::Tap(const engine::Object& target, double now) {
    // A real tap through the input system, at the object's place on screen.
    engine::Input::InjectTap(target.WorldPosition());
    _nextTap = now + kTapInterval;
}

void Autoplayer::Act(double now) {
    if (!SaveManager::Instance() || now < _nextGlance) return;
    _nextGlance = now + kGlanceInterval;
    std::erase_if(_seen, [](const auto& entry) { return entry.first.Get() == nullptr; });
    std::erase_if(_pressed, [](const auto& ref) { return ref.Get() == nullptr || !ref.Get()->ActiveInHierarchy(); });
    if (now < _nextTap) {
        // Still note what appears, so the delays count from when it was first on screen.
        for (auto* b : Scene::Main::Balloon::BalloonManager::All()) Age(b->GetObject(), now);
        return;
    }
    if (Dismiss(now) || Restock(now)) return;
    TapBalloon(now);
}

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
    if (engine::Object* close = Unpressed("PopupCloseButton")) {
        if (Age(*close, now) < kReadTime) return true;
        const engine::Object* popup = close->Parent() ? close->Parent()->Parent() : nullptr;
        _notes.push_back("popup closed: " + (popup ? popup->Name() : std::string("?")));
        Press(*close, now);
        return true;
    }
    // Guest events: entrance lines, farewells with the bill, conversations, advice. One a
    // menu page covers waits until the page is closed.
    if (engine::Object* page = Find("TapArea"); page && Reachable(*page)) {
        if (Age(*page, now) < kReadTime) return true;
        Tap(*page, now);
        return true;
    }
    return false;
}

std::vector<int> Autoplayer::ChooseFoods() const {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return {};
    // Foods that draw someone whose story is not complete yet come first, cheapest first;
    // the pot is then filled up.
    std::set<int> open;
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
            if (open.count(cid) &&
                std::find(c.favorite_food_ids.begin(), c.favorite_food_ids.end(), foodId) != c.favorite_food_ids.end())
                ++draws;
        picks.push_back({foodId, food->cost_price, food->sell_price, draws});
    }
    // The pot's other slots go to the dearest foods: they bring the guests who still come
    // back, and their money releases the foods the rest of the cast is waiting for.
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
        if ((a.draws > 0) != (b.draws > 0)) return a.draws > 0;
        return a.draws > 0 ? a.cost < b.cost : a.sell > b.sell;
    });
    std::vector<int> chosen;
    int price = 0;
    for (const Pick& p : picks) {
        if (chosen.size() >= 8) break;  // a full pot
        if (price + p.cost > save->Money) continue;
        chosen.push_back(p.id);
        price += p.cost;
    }
    return chosen;
}

bool Autoplayer::Restock(double now) {
    SaveManager* save = SaveManager::Instance();
    auto* page = _buying == Buying::Idle
                     ? nullptr
                     : engine::World::Get().FindObjectOfType<Scene::Purchase::PurchaseUIController>();
    if (_buying != Buying::Idle && now - _buyingSince > kRestockPatience) {
        _notes.push_back("restock given up");
        if (engine::Object* back = Find("BackButton")) Tap(*back, now);
        _buying = Buying::Idle;
        _nextRestockTry = now + 60;
        return true;
    }
    switch (_buying) {
    case Buying::Idle: {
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
        if (!page) return (_buying = Buying::Idle), false;
        auto* snap = engine::World::Get().FindObjectOfType<UI::ScrollRectSnap>();
        if (!snap || !snap->IsSettled()) return true;
        const auto& selected = page->SelectedFoodIds();
        auto isSelected = [&](int id) { return std::find(selected.begin(), selected.end(), id) != selected.end(); };
        auto isWanted = [&](int id) { return std::find(_wanted.begin(), _wanted.end(), id) != _wanted.end(); };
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
        const int want = Scene::Purchase::GridPageOf(toggle);
        const int at = snap->GetCurrentHorizontalIndex();
        if (want != at) {
            if (engine::Object* arrow = Find(want > at ? "NextPageButton" : "PrevPageButton")) Tap(*arrow, now);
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

bool Autoplayer::TapBalloon(double now) {
    using Scene::Main::Balloon::BalloonManager;
    using Scene::Main::Balloon::BalloonTapReceiver;
    const engine::Object* target = nullptr;
    for (auto* b : BalloonManager::All()) {
        const double age = Age(b->GetObject(), now);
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
