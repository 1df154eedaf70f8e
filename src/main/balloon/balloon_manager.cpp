/*
 * Tracks the balloons in play through references that turn empty once their balloon is gone.
 * GenerateBalloon leaves creation to the generator and lists the result; removal goes through
 * Forget, called by DestroyBalloon and by the balloon's own OnDestroy. The list outlives a single
 * manager object, so Awake clears it, and it must have found a generator before balloons can be
 * made. Queries drop empty references as they go.
 */
#include "main/balloon/balloon_manager.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_generator.hpp"

namespace Yorrel::Scene::Main::Balloon {

void BalloonManager::Awake() {
    _balloons.clear();
    _generator = engine::Ref<BalloonGenerator>(GetObject().GetComponent<BalloonGenerator>());
}

void BalloonManager::OnDestroy() {
    // Releases the generator only if it sits on this same object. If another layer's Awake has
    // already stored its own, the old manager's end must not clear it.
    if (_generator.Get() && &_generator->GetObject() == &GetObject()) _generator.Reset();
}

BalloonController* BalloonManager::GenerateBalloon(engine::Vec2 pos, int guestId, int guchiId,
                                                   int potPrice, int price, float restoreTime,
                                                   bool isRestore) {
    BalloonGenerator* generator = _generator.Get();
    if (!generator) {
        engine::Log::Error("BalloonManager: no balloon generator in the scene; balloon of guest " +
                           std::to_string(guestId) + " not created");
        return nullptr;
    }
    BalloonController* c =
        generator->GenerateBalloon(pos, guestId, guchiId, potPrice, price, restoreTime, isRestore);
    const engine::Ref<BalloonController> ref(c);
    // A failed creation returns null and is not listed; the search keeps a balloon from being
    // counted twice.
    if (c && std::find(_balloons.begin(), _balloons.end(), ref) == _balloons.end())
        _balloons.push_back(ref);
    return c;
}

void BalloonManager::DestroyBalloon(BalloonController& balloon) {
    // Forgetting first takes the balloon out of the counts at once, whenever the destruction takes
    // effect. The second Forget from OnDestroy then finds nothing to remove.
    Forget(&balloon);
    balloon.GetObject().Destroy();
}

void BalloonManager::Forget(BalloonController* balloon) {
    const engine::Ref<BalloonController> ref(balloon);
    std::erase_if(_balloons,
                  [&ref](const engine::Ref<BalloonController>& b) { return b == ref || !b; });
}

void BalloonManager::Prune() {
    std::erase_if(_balloons, [](const engine::Ref<BalloonController>& b) { return !b; });
}

// The result is a copy, so a caller can destroy balloons while walking it without disturbing the
// loop.
std::vector<BalloonController*> BalloonManager::All() {
    Prune();
    std::vector<BalloonController*> out;
    out.reserve(_balloons.size());
    for (const auto& b : _balloons) out.push_back(b.Get());
    return out;
}

int BalloonManager::GetAllBalloonCount() {
    Prune();
    return static_cast<int>(_balloons.size());
}

std::vector<BalloonController*> BalloonManager::GetBalloons(int guestId) {
    std::vector<BalloonController*> out;
    // Balloons without data belong to no guest: they are skipped here but included in
    // GetAllBalloonCount.
    for (BalloonController* b : All())
        if (b->Data() && b->Data()->GuestId == guestId) out.push_back(b);
    return out;
}

int BalloonManager::GetBalloonCount(int guestId) {
    int all = 0, farewell = 0;
    // Hidden farewell lines are part of this number.
    CountBalloons(guestId, all, farewell);
    return all;
}

void BalloonManager::CountBalloons(int guestId, int& all, int& farewell) {
    all = 0;
    farewell = 0;
    // Asked for every seat in every frame: the gone ones are dropped in the counting pass.
    std::erase_if(_balloons, [&](const engine::Ref<BalloonController>& ref) {
        // Counting inside the predicate works because erase_if asks it exactly once per element.
        // With one gone reference, one plain balloon and one farewell line of this guest, all
        // becomes 2, farewell 1, and two entries remain.
        const BalloonController* b = ref.Get();
        if (!b) return true;
        if (b->Data() && b->Data()->GuestId == guestId) {
            ++all;
            if (b->Data()->IsExitEventGuchi) ++farewell;
        }
        return false;
    });
}

}  // namespace Yorrel::Scene::Main::Balloon
