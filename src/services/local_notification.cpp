/*
 * Keeps at most one notice planned: AddLocalNotification cancels the earlier plan, and the text
 * its scheduler returns goes into the shared store, where a later run can find and cancel it. The
 * scheduler and the sender name are held in process-wide statics. SetScheduler has to come before
 * Start, because cancelling returns at once while there is no scheduler.
 */
#include "services/local_notification.hpp"

#include <utility>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "save/save_manager.hpp"

namespace Halvo::Notification {
namespace {

std::shared_ptr<NotificationScheduler>& SchedulerSlot() {
    static std::shared_ptr<NotificationScheduler> s;
    return s;
}

std::string& ChannelName() {
    static std::string name = LocalNotification::CHANNEL_NAME;
    return name;
}

// Until a save manager exists the setting cannot be read, and notices count as switched on.
bool SwitchedOff() {
    using Yorrel::SaveData::SaveManager;
    return SaveManager::IsInstance() && SaveManager::Instance()->SystemMenu.isNotificationDisabled;
}

}  // namespace

void LocalNotification::SetScheduler(std::shared_ptr<NotificationScheduler> scheduler) {
    SchedulerSlot() = std::move(scheduler);
}

NotificationScheduler* LocalNotification::Scheduler() { return SchedulerSlot().get(); }

void LocalNotification::Start() {
    RegisterChannel(CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION);
    CancelLocalNotification();
}

void LocalNotification::RegisterChannel(const std::string& /*channelId*/, const std::string& name,
                                        const std::string& /*description*/) {
    // The desktop has no channels; what stays of one is the name the notices are sent under.
    ChannelName() = name;
}

void LocalNotification::CancelLocalNotification() {
    NotificationScheduler* scheduler = Scheduler();
    if (!scheduler) return;
    engine::KvStore& store = engine::KvStore::Shared();
    if (store.HasKey(PENDING_KEY)) {
        scheduler->Cancel(store.GetString(PENDING_KEY));
        store.DeleteKey(PENDING_KEY);
    }
    // Done even with no record in the store, since a notice that has already fired may still be on
    // screen.
    scheduler->CloseShown();
}

void LocalNotification::AddLocalNotification(const std::string& mes, int64_t time) {
    NotificationScheduler* scheduler = Scheduler();
    if (!scheduler) {
        engine::Log::Info("pot-empty notification planned in " + std::to_string(time) + " s" +
                          (SwitchedOff() ? " (notifications switched off)" : "") + ": " + mes);
        return;
    }
    // Cancelled before the setting is looked at, so a plan made after switching notices off still
    // withdraws the earlier one.
    CancelLocalNotification();
    if (SwitchedOff()) return;
    const std::string pending = scheduler->Schedule(mes, time);
    // An empty text means nothing was arranged; the key deleted by the cancel above then stays
    // absent.
    if (!pending.empty()) engine::KvStore::Shared().SetString(PENDING_KEY, pending);
}

DesktopNotice LocalNotification::NoticeFor(const std::string& message) {
    return {ChannelName(), DESKTOP_ICON, "", message};
}

}  // namespace Halvo::Notification
