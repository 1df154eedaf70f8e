/*
 * Collects discovery reports into two static queues and shows their popups one by one. A report
 * goes through a static channel to the scene's manager, which has the generator build the popup
 * and puts it in the normal queue. Update takes from the priority queue first and touches the
 * normal one only when that is empty. ShowFirst stops the clock and sets IsPopuping, which holds
 * back further popups until OnClosePopup undoes both. Queues and channels are class-wide, so Awake
 * must renew them before it subscribes.
 */
#include "main/popup/popup_manager.hpp"

#include <algorithm>

#include "app/game_def.hpp"
#include "engine/object.hpp"
#include "engine/process_state.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "main/ending/ending_manager.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/popup/level_up.hpp"
#include "main/popup/new_food.hpp"
#include "main/popup/new_guchi.hpp"
#include "main/popup/new_guest.hpp"
#include "main/popup/popup_controller.hpp"
#include "main/popup/popup_generator.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Event::Popup {
using namespace engine;
using Guest::GuestEventManager;

// --- class-wide state -------------------------------------------------------------------

PopupManager::Queue& PopupManager::_popupQueue() {
    // A function-local static is built on first use, so the order in which source files initialise
    // their globals does not matter.
    static Queue q;
    return q;
}

PopupManager::Queue& PopupManager::_priorityPopupQueue() {
    static Queue q;
    return q;
}

std::unique_ptr<PopupManager::Channels>& PopupManager::_subjects() {
    static std::unique_ptr<Channels> c = std::make_unique<Channels>();
    return c;
}

PopupManager::Reports& PopupManager::Reported() {
    static Reports r;
    return r;
}

engine::Subject<int, int>& PopupManager::GuchiCountLogEvent() {
    static engine::Subject<int, int> s;
    return s;
}

namespace {
// The queues and reports belong to one run.
[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::OnReset(&PopupManager::ResetState);
}  // namespace

// Drops the handles and the channels with their subscribers. Reported and GuchiCountLogEvent are
// left out because their listeners outlast a reset.
void PopupManager::ResetState() {
    _popupQueue().clear();
    _priorityPopupQueue().clear();
    _subjects() = std::make_unique<Channels>();
    IsPopuping = false;
}

// --- reporting --------------------------------------------------------------------------

void PopupManager::OnGuestPopup(const Data::GuestData& data) {
    // The run-long listeners are served first, then the scene's channel. With no manager
    // subscribed, the second call reaches nobody and no popup is made.
    Reported().guest.OnNext(data);
    _subjects()->guest.OnNext(data);
}

void PopupManager::OnGuchiPopup(const Data::GuchiData& data) {
    Reported().guchi.OnNext(data);
    _subjects()->guchi.OnNext(data);
}

void PopupManager::OnFoodPopup(const Data::FoodData& data) {
    Reported().food.OnNext(data);
    _subjects()->food.OnNext(data);
}

void PopupManager::OnLevelUpPopup(const Data::LevelUpData& data) {
    Reported().levelUp.OnNext(data);
    _subjects()->levelUp.OnNext(data);
}

// --- queries ----------------------------------------------------------------------------

void PopupManager::Prune(Queue& queue) {
    // A popup removed with its scene leaves an empty handle behind; it is no longer waiting.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const Ref<PopupController>& r) { return !r; }),
                queue.end());
}

// Counts waiting popups only: ShowFirst takes a popup out of its queue before showing it, so the
// one on screen is covered by IsPopuping instead.
bool PopupManager::HasPopup() {
    Prune(_popupQueue());
    Prune(_priorityPopupQueue());
    return !_popupQueue().empty() || !_priorityPopupQueue().empty();
}

bool PopupManager::HasGuestPopup(int guestId) {
    // Nothing is pruned here, so each handle is tested before use; one whose popup is gone simply
    // does not match.
    for (const auto& r : _popupQueue())
        if (const PopupController* p = r.Get(); p && p->GuestId == guestId) return true;
    return false;
}

bool PopupManager::HasGuestAllPopup(int guestId) {
    if (HasGuestPopup(guestId)) return true;
    for (const auto& r : _priorityPopupQueue())
        if (const PopupController* p = r.Get(); p && p->GuestId == guestId) return true;
    return false;
}

// Splits the normal queue in one pass. With characters 3, 7, 3 waiting and guestId 3, both popups
// of 3 go to the back of the priority queue and 7 stays. Empty handles are dropped on the way.
void PopupManager::ShowAllPopup(int guestId) {
    Queue& normal = _popupQueue();
    Queue kept;
    for (auto& r : normal) {
        const PopupController* p = r.Get();
        if (!p) continue;
        if (p->GuestId == guestId)
            _priorityPopupQueue().push_back(r);
        else
            kept.push_back(r);
    }
    normal = std::move(kept);
}

void PopupManager::OnClosePopup() {
    Time::SetTimeScale(1.0f);
    // IsQuiet refuses while this is set, so no later popup could appear without this line.
    IsPopuping = false;
}

std::vector<PopupController*> PopupManager::Queued() {
    std::vector<PopupController*> out;
    for (auto& r : _popupQueue())
        if (PopupController* p = r.Get()) out.push_back(p);
    return out;
}

std::vector<PopupController*> PopupManager::PriorityQueued() {
    std::vector<PopupController*> out;
    for (auto& r : _priorityPopupQueue())
        if (PopupController* p = r.Get()) out.push_back(p);
    return out;
}

// --- the scene's manager ----------------------------------------------------------------

void PopupManager::Awake() {
    // A scene left while a popup was shown took that popup with it; its stopped clock must
    // not carry over into this one.
    if (IsPopuping) Time::SetTimeScale(1.0f);
    _popupQueue().clear();
    _priorityPopupQueue().clear();
    _subjects() = std::make_unique<Channels>();
    IsPopuping = false;
    if (!_generator) _generator = Ref<PopupGenerator>(GetObject().GetComponent<PopupGenerator>());

    // Taken only after the channels were replaced above; subscriptions made on the old set would
    // be lost with it.
    Channels& c = *_subjects();
    AddSubscription(c.guest.Subscribe([this](const Data::GuestData& d) { PushNewGuestEvent(d); }));
    AddSubscription(c.guchi.Subscribe([this](const Data::GuchiData& d) { PushNewGuchiEvent(d); }));
    AddSubscription(c.food.Subscribe([this](const Data::FoodData& d) { PushNewFoodEvent(d); }));
    AddSubscription(
        c.levelUp.Subscribe([this](const Data::LevelUpData& d) { PushLevelUpEvent(d); }));
}

void PopupManager::Enqueue(PopupController* popup) {
    // Null means the generator could not build the popup; that discovery is then left out of the
    // queue.
    if (popup) _popupQueue().emplace_back(popup);
}

void PopupManager::PushNewGuestEvent(const Data::GuestData& data) {
    if (PopupGenerator* g = _generator.Get()) Enqueue(g->CreateGuestPopup(data));
}

void PopupManager::PushNewGuchiEvent(const Data::GuchiData& data) {
    PopupGenerator* g = _generator.Get();
    NewGuchi* popup = g ? g->CreateGuchiPopup(data) : nullptr;
    if (!popup) return;
    // Queued before the count is sent, so a listener that looks at the queue already finds this
    // popup. A popup that could not be built sends no count.
    Enqueue(popup);
    if (GuchiCountLogEvent().SubscriberCount() > 0) {
        const SaveData::SaveManager* save = SaveData::SaveManager::Instance();
        GuchiCountLogEvent().OnNext(save ? save->PlayingScenarioId : 0, HeardGuchiCount());
    }
}

void PopupManager::PushNewFoodEvent(const Data::FoodData& data) {
    if (PopupGenerator* g = _generator.Get()) Enqueue(g->CreateFoodPopup(data));
}

void PopupManager::PushLevelUpEvent(const Data::LevelUpData& data) {
    if (PopupGenerator* g = _generator.Get()) Enqueue(g->CreateLevelUpPopup(data));
}

// Adds up the complaints the save holds at this moment over its characters: lists of 2 and 3
// entries give 5. Without a save the count is 0.
int PopupManager::HeardGuchiCount() {
    const SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    if (!save) return 0;
    int count = 0;
    for (const auto& [guestId, guchies] : save->Guchies) count += static_cast<int>(guchies.size());
    return count;
}

bool PopupManager::IsQuiet() const {
    if (IsPopuping) return false;
    if (GuestEventManager::IsGuestEventDoing || GuestEventManager::IsExitConversationing)
        return false;
    // The wait must be exceeded, so a duration exactly equal to the limit still holds popups back.
    if (GameTimer::GuchiDuration <= GameDef::WAIT_GUCHI_DURATION) return false;
    // A layer that is not set, or whose object is gone, counts as having nothing open.
    if (const Object* other = _otherPopupLayerTran.Get(); other && other->ChildCount() > 0)
        return false;
    // The main view is itself a child of this parent, so one child is the normal state and a
    // second one means a page.
    if (const Object* tabs = _tabCanvaseManagerTran.Get(); tabs && tabs->ChildCount() > 1)
        return false;
    const World& world = World::Get();
    return !world.FindWithTag(TAG_SNS_CANVAS) && !world.FindWithTag(TAG_HELP_CANVAS);
}

void PopupManager::ShowFirst(Queue& queue) {
    // The handle is copied because pop_front destroys the queue's own. The queue must not be
    // empty; Update checks that, and prunes in the same frame, before calling.
    Ref<PopupController> first = queue.front();
    queue.pop_front();
    Time::SetTimeScale(0.0f);
    IsPopuping = true;
    if (PopupController* p = first.Get()) p->Show();
}

void PopupManager::MoveEndingPopupsAhead() {
    // The ending waits for its character's popups and the others wait for the ending; a
    // popup of someone else at the head of the queue would hold both for good.
    std::vector<int> due;
    // Ids are gathered first because ShowAllPopup rebuilds the queue this loop walks. Each id is
    // noted once: with 3, 7, 3, 9 waiting and 3 and 7 due, the list is 3, 7 and the priority queue
    // gains 3, 3, 7.
    for (const auto& r : _popupQueue())
        if (const PopupController* p = r.Get();
            p && Ending::EndingManager::IsEndingGuest(p->GuestId) &&
            std::find(due.begin(), due.end(), p->GuestId) == due.end())
            due.push_back(p->GuestId);
    for (int id : due) ShowAllPopup(id);
}

void PopupManager::Update() {
    Queue& priority = _priorityPopupQueue();
    Queue& normal = _popupQueue();
    // Has to come first: the emptiness tests below should count live popups only, and
    // normal.front() is dereferenced without a check.
    Prune(priority);
    Prune(normal);
    if (GuestEventManager::IsSpecialEventDoing) MoveEndingPopupsAhead();
    if (!priority.empty() && IsQuiet()) {
        ShowFirst(priority);
        return;  // one popup a frame at most
    }
    // Also reached when a priority popup is waiting for quiet; the normal queue must not overtake
    // it then.
    if (normal.empty() || !priority.empty() || !IsQuiet()) return;
    // During a story completion only the popups of a character whose ending is due go on.
    if (GuestEventManager::IsSpecialEventDoing &&
        !Ending::EndingManager::IsEndingGuest(normal.front()->GuestId))
        return;
    ShowFirst(normal);
}

}  // namespace Yorrel::Scene::Main::Event::Popup
