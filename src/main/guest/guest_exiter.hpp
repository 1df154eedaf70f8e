#pragma once
// How a guest leaves: the departure test on every tick and the three roads out (farewell
// message with payment; farewell conversation, after which the guest stays; story
// completion with advice and ending). The bill is paid exactly once per visit.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"
#include "save/entity/guest_seat.hpp"

namespace Yorrel::Json {
class JsonManager;
}
namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::Guest {

class Guest;
class GuestEventController;
class GuestViewer;
class GuestStatusController;
class GuestViewManager;

class GuestExiter : public engine::Component {
public:
    static constexpr float GUEST_FADEOUT_DURATION = 0.65f;
    static constexpr const char* TAG_GUEST_NOTICE = "GuestNotice";

    /// Told of every payment's flying coin as it starts, scene or not. Lives for the whole run.
    static engine::Subject<>& OnFlyCoin();
    /// Starts one flying coin for a payment through the scene's CoinFlyManager, if any.
    static void FlyCoin();

    bool IsExit();
    void OnExit();
    /// Balloons of this guest in flight, -1 without seat.
    int CurrentGuchiCount() const;
    /// How many of those are hidden farewell lines, -1 without seat.
    int CurrentExcludeGuchiCount() const;
    /// Some active object carries the mark "GuestNotice".
    static bool IsGuestNoticing();
    /// Every complaint caught and the ending not yet shown.
    static bool CanEnding(int guestId);
    static bool IsGuestComplete(int guestId);
    static bool IsGuestEnded(int guestId);

    void OnExitConversation();
    void OnFinishedExitConversation();
    void OnAdvise(const std::string& adviseGuestText, const std::string& adviseOyajiText);
    void OnFinishedAdvise();
    void OnGuestComplete();
    void SkipExitConversationEventAfter();
    void OnGuestExited();
    /// Pays the bill into the money and clears it.
    void UpdateMoney();
    /// Collects every balloon in flight of that character as if touched.
    void DeleteBalloonsByGuestId(int guestId);

    bool IsTimeUp() const;
    void Initialize(std::shared_ptr<SaveData::Entity::GuestSeat> guestSeat);
    void ResetData() { _guestSeat.reset(); }
    /// Removes the guest at once, without payment.
    void Fadeout();
    /// A new visit: the bill is not yet paid.
    void ClearExitTrigger() { _isExitTrigger = false; }
    bool IsExitTrigger() const { return _isExitTrigger; }

    void Awake() override;

private:
    int Id() const { return _guestSeat ? _guestSeat->Id : -1; }
    void Pay();
    GuestViewManager* ViewManager() const;

    engine::Ref<Guest> _guest;
    engine::Ref<GuestEventController> _guestEventController;
    engine::Ref<GuestViewer> _viewer;
    engine::Ref<GuestStatusController> _statusController;
    std::shared_ptr<SaveData::Entity::GuestSeat> _guestSeat;
    bool _isExitTrigger = false;
};

}  // namespace Yorrel::Scene::Main::Guest
