#pragma once
// Endings: which character's ending is due, a quiet moment in the stall to show it, and
// the scenario's last ending once every character is complete, after which the scenario
// counts as cleared and the game returns to the title. One per main scene; the queue and
// the flags belong to the class.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Ending {

class EndingManager : public engine::Component {
public:
    static constexpr const char* TITLE_SCENE_NAME = "Title";
    /// Frames between leaving the last ending and loading the title.
    static constexpr int LOAD_TITLE_FRAMES = 3;

    /// Called by every departure: queues the character's ending when it is due (story
    /// complete, its partners complete, not shown yet), else ends the story-completion
    /// business (GuestEventManager::IsSpecialEventDoing := false).
    static void FinishCharaEnding(int guestId);
    static void EnableEnding(int guestId);
    static bool IsEndingGuest(int guestId);
    /// Characters whose ending is due, in order.
    static const std::deque<int>& EndingGuests() { return _endingGuests; }

    /// Opens the ending scene on an ending id; the callback runs once the player has left it.
    using EndingOpener = std::function<void(int endingId, std::function<void()> onLeft)>;
    /// How endings are shown: the ending scene's registration hands it in (that scene sits
    /// above the stall). Without one an ending opens nothing.
    static void SetEndingOpener(EndingOpener opener) { _openEnding = std::move(opener); }

    /// Starts the last ending when it is due; tells whether it did.
    bool CheckShowLastEnding();
    void ShowEndingScroll(int guestId);
    void StartLastEnding();
    void OnCallbackGuestEndingComplete();
    void OnCallbackLastEndingComplete();
    /// Saves and loads the title three frames later.
    void LoadTitle();

    /// A new empty queue (scene start, tests).
    static void ResetState() { _endingGuests.clear(); }

    void Awake() override { ResetState(); }
    void Start() override;
    void Update() override;

private:
    bool IsQuietFrame() const;
    /// Opens the ending scene on `endingId`; `onLeft` runs once the player has left it.
    void OpenEnding(int endingId, void (EndingManager::*onLeft)());

    static inline std::deque<int> _endingGuests;
    static inline EndingOpener _openEnding;
    /// The frame the title loads in; -1 while not leaving.
    int64_t _titleFrame = -1;
};

}  // namespace Yorrel::Scene::Main::Ending
