#pragma once
// The discovery popups of the main scene. Discoveries are reported at once, from anywhere
// in the scene, as small records; the manager turns each into a hidden popup and queues
// it, and shows the queued popups one at a time when the stall is quiet: no popup shown,
// no guest event running, no balloon tapped in the last 1.4 seconds, and no page, share
// modal, help window or other overlay open. While a popup is shown the engine's time
// scale is 0, so guests, balloons and the game clock wait for the player.
#include <deque>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"
#include "main/popup/data/food_data.hpp"
#include "main/popup/data/guchi_data.hpp"
#include "main/popup/data/guest_data.hpp"
#include "main/popup/data/level_up_data.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Event::Popup {

class PopupController;
class PopupGenerator;

class PopupManager : public engine::Component {
public:
    /// Marks of overlays that keep popups back.
    static constexpr const char* TAG_SNS_CANVAS = "SnsCanvas";
    static constexpr const char* TAG_HELP_CANVAS = "HelpCanvas";

    // --- reporting (static; without a manager a report is only recorded) -----------------
    static void OnGuestPopup(const Data::GuestData& data);
    static void OnGuchiPopup(const Data::GuchiData& data);
    static void OnFoodPopup(const Data::FoodData& data);
    static void OnLevelUpPopup(const Data::LevelUpData& data);

    // --- queries and control --------------------------------------------------------------
    /// Either queue holds a popup.
    static bool HasPopup();
    /// The normal queue holds a popup of that character.
    static bool HasGuestPopup(int guestId);
    /// Either queue holds a popup of that character (a guest waits for them to leave).
    static bool HasGuestAllPopup(int guestId);
    /// Moves that character's popups, in their order, behind the priority queue's (before
    /// its ending); the others keep their places.
    static void ShowAllPopup(int guestId);
    /// A popup has faded out: the clock runs again.
    static void OnClosePopup();
    /// A popup is on screen (from its showing until its fade-out has ended).
    static inline bool IsPopuping = false;

    /// The analytics milestone: the playing scenario's id and the number of complaints heard
    /// in it, after each new complaint's popup has been queued (counted only while someone
    /// listens). Lives for the whole run.
    static engine::Subject<int, int>& GuchiCountLogEvent();

    // --- scene ----------------------------------------------------------------------------
    engine::Ref<PopupGenerator> _generator;
    /// Layer of the other overlays (reward dialog and the like): any child keeps popups back.
    engine::Ref<engine::Object> _otherPopupLayerTran;
    /// Parent of the menu pages: more than one child means a page is open.
    engine::Ref<engine::Object> _tabCanvaseManagerTran;

    void PushNewGuestEvent(const Data::GuestData& data);
    void PushNewGuchiEvent(const Data::GuchiData& data);
    void PushNewFoodEvent(const Data::FoodData& data);
    void PushLevelUpEvent(const Data::LevelUpData& data);

    /// Nothing on screen or going on that a popup would interrupt.
    bool IsQuiet() const;

    void Awake() override;
    void Update() override;

    // --- reports as they are made ---------------------------------------------------------
    /// Every report, per kind, as it is made (also without a manager), for those that follow
    /// the discoveries. Lives for the whole run: ResetState leaves these subscriptions alone.
    struct Reports {
        engine::Subject<Data::GuestData> guest;
        engine::Subject<Data::GuchiData> guchi;
        engine::Subject<Data::FoodData> food;
        engine::Subject<Data::LevelUpData> levelUp;
    };
    static Reports& Reported();
    /// Fresh queues and report channels, nothing shown.
    static void ResetState();

    /// The queues, front first (tests, tools).
    static std::vector<PopupController*> Queued();
    static std::vector<PopupController*> PriorityQueued();

private:
    using Queue = std::deque<engine::Ref<PopupController>>;
    struct Channels {
        engine::Subject<Data::GuchiData> guchi;
        engine::Subject<Data::GuestData> guest;
        engine::Subject<Data::FoodData> food;
        engine::Subject<Data::LevelUpData> levelUp;
    };
    static Queue& _popupQueue();
    static Queue& _priorityPopupQueue();
    static std::unique_ptr<Channels>& _subjects();
    static void ShowFirst(Queue& queue);
    /// During a story completion: the popups of characters whose ending is due go ahead.
    static void MoveEndingPopupsAhead();
    static void Prune(Queue& queue);
    static int HeardGuchiCount();
    void Enqueue(PopupController* popup);
};

}  // namespace Yorrel::Scene::Main::Event::Popup
