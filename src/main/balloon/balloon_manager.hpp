#pragma once
// Every balloon in flight, in creation order. A balloon is in flight from its creation
// until DestroyBalloon (for a tapped one, the end of its fly-away), hidden farewell-line
// balloons included; the cap of 30 counts these.
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonController;
class BalloonGenerator;

class BalloonManager : public engine::Component {
public:
    /// Creates a balloon through the scene's generator and registers it; null (logged)
    /// when the scene has no balloon manager.
    static BalloonController* GenerateBalloon(engine::Vec2 pos, int guestId, int guchiId,
                                              int potPrice, int price, float restoreTime,
                                              bool isRestore);
    /// Forgets the balloon and removes its object (at the end of the frame).
    static void DestroyBalloon(BalloonController& balloon);
    /// A new list of the balloons of that character, in list order (for this frame only).
    static std::vector<BalloonController*> GetBalloons(int guestId);
    static int GetBalloonCount(int guestId);
    static int GetAllBalloonCount();

    /// The same counts without building a list: all balloons of the character, and
    /// those of them that are hidden farewell lines.
    static void CountBalloons(int guestId, int& all, int& farewell);
    /// A new list of every balloon in flight, in list order (for this frame only).
    static std::vector<BalloonController*> All();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class BalloonController;
    /// Called when a balloon object goes away by any road (scene end included).
    static void Forget(BalloonController* balloon);
    /// Drops the handles whose balloon has been removed without being forgotten.
    static void Prune();

    static inline std::vector<engine::Ref<BalloonController>> _balloons;
    static inline engine::Ref<BalloonGenerator> _generator;
};

}  // namespace Yorrel::Scene::Main::Balloon
