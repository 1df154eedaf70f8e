#pragma once
// The pot-empty notice: at most one pending at a time, handed to a scheduler that outlives
// the game, recorded in the store so that the next start (or the return to the game) can
// take it back, together with any of ours still on screen.
#include <cstdint>
#include <memory>
#include <string>

#include "services/desktop_notifications.hpp"
#include "services/notification_scheduler.hpp"

namespace Halvo::Notification {

class LocalNotification {
public:
    static constexpr const char* CHANNEL_ID = "tamble";
    static constexpr const char* CHANNEL_NAME = "Game Notifications";
    static constexpr const char* CHANNEL_DESCRIPTION = "Game Notifications";
    static constexpr const char* ICON_SMALL = "icon_small";
    static constexpr int BADGE_NUM = 1;
    /// The desktop's name for the game's icon.
    static constexpr const char* DESKTOP_ICON = "oden";
    /// Store key of what is pending (the scheduler's text; absent when nothing is).
    static constexpr const char* PENDING_KEY = "LOCAL_NOTIFICATION_PENDING";

    /// Where notices go, for the whole process (it outlives engines). Null: plans are only
    /// logged.
    static void SetScheduler(std::shared_ptr<NotificationScheduler> scheduler);
    static NotificationScheduler* Scheduler();

    /// At every start of the game: the channel, then everything earlier cancelled.
    static void Start();
    /// The channel's name becomes the sender's name of every notice.
    static void RegisterChannel(const std::string& channelId, const std::string& name,
                                const std::string& description);
    /// Cancels what is pending, then takes our notices off the screen.
    static void CancelLocalNotification();
    /// Cancels what is pending, then (unless switched off in the settings) schedules `mes`
    /// `time` seconds from now.
    static void AddLocalNotification(const std::string& mes, int64_t time);

    /// The notice for a message: no title, the game's icon, the channel as the sender.
    static DesktopNotice NoticeFor(const std::string& message);
};

}  // namespace Halvo::Notification
