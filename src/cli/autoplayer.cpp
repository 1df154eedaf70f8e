#include "cli/autoplayer.hpp"

#include <algorithm>
#include <set>

#include "data/json_manager.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/coin/coin_controller.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Cli {
namespace {
/// Taps a finger can manage: four a second.
constexpr double kTapInterval = 0.25;
}  // namespace

void Autoplayer::Reset() {
    _seen.clear();
    _nextTap = 0;
}

std::vector<std::string> Autoplayer::TakeNotes() {
    auto out = std::move(_notes);
    _notes.clear();
    return out;
}

void Autoplayer::Act(double now) {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // The first visit's help window is closed at once: the starting stock.
    if (!save->IsSaveInited) {
        save->FirstLaunch();
        _notes.push_back("first launch: starting stock 1, 2, 3");
    }
    if (save->ServedFoodsAvailableTime <= 0.0f) Restock();

    using Scene::Main::Balloon::BalloonManager;
    using Scene::Main::Balloon::BalloonTapReceiver;
    std::set<const void*> alive;
    const engine::Object* target = nullptr;
    for (auto* b : BalloonManager::All()) {
        alive.insert(b);
        auto it = _seen.try_emplace(b, now).first;
        if (target || now < _nextTap || now - it->second < _tapDelay) continue;
        auto* receiver = b->GetObject().GetComponent<BalloonTapReceiver>();
        if (!receiver || !receiver->AcceptsTouch() || !b->GetObject().ActiveInHierarchy()) continue;
        target = &b->GetObject();
    }
    std::erase_if(_seen, [&](const auto& kv) { return !alive.count(kv.first); });
    if (target) {
        // A real tap through the input system, at the balloon's place.
        engine::Input::InjectTap(target->WorldPosition());
        _nextTap = now + kTapInterval;
    }
}

void Autoplayer::Restock() {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return;
    // Foods that draw someone whose story is not complete yet come first, cheapest first.
    std::set<int> open;
    for (const auto& [id, c] : json->Characters()) {
        const auto* g = save->Guests.Find(id);
        if (!g || !g->isCompleted) open.insert(id);
    }
    struct Pick {
        int id, cost, draws;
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
        picks.push_back({foodId, food->cost_price, draws});
    }
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
        if ((a.draws > 0) != (b.draws > 0)) return a.draws > 0;
        return a.cost < b.cost;
    });
    std::vector<int> chosen;
    int price = 0;
    for (const Pick& p : picks) {
        if (chosen.size() >= 8) break;  // a full pot
        if (p.draws == 0 && !chosen.empty()) break;
        if (price + p.cost > save->Money) continue;
        chosen.push_back(p.id);
        price += p.cost;
    }
    if (chosen.empty()) return;
    // The purchase as the stocking page makes it.
    save->Money -= price;
    save->ServedFoodIds = chosen;
    save->ServedFoodsAvailableTime = 10800.0f;
    save->GuestApperCountup = 0.0f;
    Scene::Main::Systems::Coin::CoinController::UpdateCoinCount();
    std::string note = "restock for " + std::to_string(price) + ":";
    for (int id : chosen) note += " " + std::to_string(id);
    _notes.push_back(note);
}

}  // namespace Yorrel::Cli
