#pragma once
// The stall's three seats: on every game-clock tick it decides whether a guest arrives,
// which character and on which free seat, then ticks every guest. It brings back the
// seated guests and the balloons in flight from the save when the scene starts, and
// shares out the balloons of the catch-up step after time away.
#include <array>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/canvas.hpp"

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::Guest {

class Guest;
class GameModel;

class GuestViewManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "GuestViewManager";

    /// The slot of seat i is _guests[i].
    std::array<engine::Ref<Guest>, 3> _guests;
    engine::Ref<engine::CanvasGroup> _balloonLayerCanvas;

    /// The scene's manager (the object named "GuestViewManager"), or null.
    static GuestViewManager* Find();

    void UpdateSeat(float deltaTime);
    /// One arrival attempt; false when it failed (nothing served, no stock, no candidate).
    bool UpdateGuestSeat(float servedFoodsAvailableTime);
    /// The character that arrives now, or -1.
    int GetAppearGuestNumber();
    void AppearGuest(int guestId, int pos, Guest& guest, bool isRestore);
    /// Balloons each seat may release in this tick.
    std::array<int, 3> GetGuestBalloonMaxCounts() const;
    void RestoreGuestSetas();
    void UpdateEmptySeat();
    void ExitSeat(int seatIndex);
    /// The first slot seating that character, or null.
    Guest* GetSeatedGuest(int guestId) const;

    // A balloon's guest may no longer be seated when the saved seats and balloons
    // disagree. Its price then goes straight into the money (with a coin) and the catch
    // still counts toward familiarity, so nothing the player collected is lost.
    void AddGuestCharge(int guestId, int price);
    void AddGuchiCollectCount(int guestId, int guchiType);
    void AddSpoilGuchiCollectionCount(int guestId);
    /// False when the character is not seated (nobody to hold the conversation).
    bool AddExitConversationId(int guestId, int exitEventId);

    void GrayoutOthers(int guestId);
    void ReleaseGlayoutGuest();
    void HideBalloons();
    void ShowBalloons();
    void StartCharaEnding(int guestId);

    bool IsEmpty() const { return _isEmpty; }
    bool IsRestore() const { return _isRestore; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetBalloonLayerAlpha(float alpha);

    GameModel* _model = nullptr;
    SaveData::SaveManager* _saveManager = nullptr;
    bool _isEmpty = false;
    bool _isRestore = false;
    float _restoreTime = 0.0f;
    static inline engine::Ref<GuestViewManager> _current;
};

}  // namespace Yorrel::Scene::Main::Guest
