#pragma once
// When a seated guest's next complaint rises and which one it is. The first complaint of
// a visit comes 7 seconds of game time after the guest settles, each later one 27 seconds
// after the previous; in the catch-up step after time away several may come at once.
#include <memory>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "save/entity/guest_seat.hpp"

namespace Yorrel::Scene::Main::Guest {

class GuestFeelController;

class GuestBalloonController : public engine::Component {
public:
    static constexpr float FIRST_GUCHI_INTERVAL = 7.0f;
    static constexpr float GUCHI_INTERVAL = 27.0f;
    /// Balloons rise this far above the guest.
    static constexpr float BALLOON_RISE = 185.0f;

    void UpdateBalloon(bool isRestore, bool isWaitingEvent, float restoreServedFoodsAvailableTime,
                       float deltaTime, int ballonMaxCount);
    void CheckBalloon(bool isRestore, bool isWaitingEvent, float deltaTime, int ballonMaxCount);
    bool IsAddBalloon(bool isRestore, bool isWaitingEvent = false);
    void AddBalloon(bool isRestore);
    void ResetBalloon(float deltaTime, bool isRestore);
    void CreateBalloon(bool isRestore, float restoreTime);
    /// A complaint the guest can voice now, or -1 when none passes.
    int GetRandomizedGuchiId();
    bool CanCreateGuchi(float servedFoodsAvailableTime) const;
    float GetServedFoodsAvailableTime(bool isRestore, float restoreServedFoodsAvailableTime) const;
    /// The current interval: 7 before the visit's first complaint, else 27.
    float GetBalloonDuration() const;
    bool IsTimeUp() const;
    void Initialize(std::shared_ptr<SaveData::Entity::GuestSeat> guestSeat) {
        _guestSeat = std::move(guestSeat);
    }

    void Awake() override;

private:
    std::shared_ptr<SaveData::Entity::GuestSeat> _guestSeat;
    engine::Ref<GuestFeelController> _feelController;
    float _addStayTime = 0.0f;
    float _restoreServedFoodsAvailableTime = 0.0f;
};

}  // namespace Yorrel::Scene::Main::Guest
