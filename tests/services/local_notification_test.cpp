// The pot-empty notice on the desktop: what reaches the notification service, what is kept
// pending in the store and taken back, and how the desktop scheduler hands it on.
#include "services/local_notification.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kv_store.hpp"
#include "save/save_manager.hpp"
#include "services/desktop_notifications.hpp"
#include "services/notification_scheduler.hpp"
#include "support/app_fixture.hpp"
#include "support/env_override.hpp"
#include "support/private_session_bus.hpp"

using namespace Halvo::Notification;

namespace {

// A scheduler whose notices fire when the test says so, as the timer would.
class FiringScheduler : public RecordingScheduler {
public:
    // Shows the notice scheduled last, through the same functions that the desktop code uses.
    // Something must have been scheduled first, because back() needs a non-empty list.
    void Fire() { ShowAndRemember(LocalNotification::NoticeFor(scheduled.back().message)); }
    // The base class records the call; CloseRemembered then really takes the shown notices down,
    // so that the notification server can report which ids were closed.
    void CloseShown() override {
        RecordingScheduler::CloseShown();
        CloseRemembered();
    }
};

class NotificationTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        namespace fs = std::filesystem;
        // The process id and the test's name keep runs at the same time out of each other's
        // folder. Anything left there by an earlier run is removed before use.
        cacheRoot = fs::temp_directory_path() /
                    ("oden_notify_cache_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cacheRoot);
        // The cache folder is redirected before the services start, so that files kept in the
        // cache go to the test's folder and not to the user's.
        cache.emplace("XDG_CACHE_HOME", cacheRoot.string());
        StartServices();
        save = Yorrel::SaveManager::Instance();
        scheduler = std::make_shared<FiringScheduler>();
        LocalNotification::SetScheduler(scheduler);
    }
    void TearDown() override {
        // The scheduler is held statically and would outlive the test. The environment is put back
        // before the folder it points to is deleted.
        LocalNotification::SetScheduler(nullptr);
        cache.reset();
        std::filesystem::remove_all(cacheRoot);
        AppTest::TearDown();
    }
    bool StartBus() {
        // The server connects to the bus by its address, so the bus has to run first.
        if (!bus.Start()) return false;
        return server.Start(bus.address);
    }
    std::string Pending() const {
        return engine::KvStore::Shared().GetString(LocalNotification::PENDING_KEY);
    }

    std::filesystem::path cacheRoot;
    std::optional<testsupport::EnvOverride> cache;
    Yorrel::SaveManager* save = nullptr;
    std::shared_ptr<FiringScheduler> scheduler;
    // Members are destroyed in reverse order, so the server goes before the bus it is connected
    // to. Keep them in this order.
    testsupport::PrivateSessionBus bus;
    testsupport::FakeNotificationServer server;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// leave the test itself. The closing static_assert does nothing but take the semicolon written
// after the macro.
#define START_BUS_OR_SKIP()                                                            \
    if (!StartBus())                                                                   \
        GTEST_SKIP() << "no private session bus here (dbus-daemon missing or failed)"; \
    static_assert(true)

TEST_F(NotificationTest, ANoticeHasNoTitleTheGameIconAndTheChannelAsSender) {
    START_BUS_OR_SKIP();
    LocalNotification::Start();
    LocalNotification::AddLocalNotification("the pot is empty", 181);
    ASSERT_EQ(scheduler->scheduled.size(), 1u);
    EXPECT_EQ(scheduler->scheduled[0].seconds, 181);
    scheduler->Fire();
    const auto notices = server.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].app, "Game Notifications");
    EXPECT_EQ(notices[0].icon, "oden");
    EXPECT_EQ(notices[0].summary, "");
    EXPECT_EQ(notices[0].body, "the pot is empty");
    // Zero asks the server for a new notice instead of replacing one. The id it hands out, 1 for
    // the first, is what the shown list keeps for closing the notice later.
    EXPECT_EQ(notices[0].replaces, 0u);
    EXPECT_EQ(ReadShownList(), std::vector<uint32_t>{1});
}

TEST_F(NotificationTest, StartCancelsThePendingOneAndTakesShownOnesDown) {
    START_BUS_OR_SKIP();
    // The first notice is shown as id 1 and is closed when the second is scheduled. The second is
    // then shown as id 2 and is left for Start to close.
    LocalNotification::AddLocalNotification("first", 600);
    scheduler->Fire();
    LocalNotification::AddLocalNotification("second", 900);
    EXPECT_EQ(server.Closed(), std::vector<uint32_t>{1}) << "a new one takes the shown one down";
    scheduler->Fire();
    // Fire shows a notice but leaves the pending key in the store, so Start still finds something
    // to cancel. Start must do both: cancel the stored one and close the shown one.
    const std::string pending = Pending();
    ASSERT_EQ(pending, scheduler->scheduled[1].pending);

    LocalNotification::Start();
    EXPECT_EQ(scheduler->cancelled.back(), pending);
    EXPECT_FALSE(engine::KvStore::Shared().HasKey(LocalNotification::PENDING_KEY));
    EXPECT_EQ(server.Closed(), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(ReadShownList().empty());
}

TEST_F(NotificationTest, LeavingTwiceReplacesTheFirst) {
    // No bus is needed here because nothing is fired. The second call cancels the first by the
    // string its scheduling returned, and the store then holds the second's.
    LocalNotification::AddLocalNotification("one", 500);
    LocalNotification::AddLocalNotification("two", 400);
    ASSERT_EQ(scheduler->scheduled.size(), 2u);
    EXPECT_EQ(scheduler->cancelled, std::vector<std::string>{scheduler->scheduled[0].pending});
    EXPECT_EQ(Pending(), scheduler->scheduled[1].pending);
}

TEST_F(NotificationTest, SwitchedOffStillCancelsButSchedulesNothing) {
    LocalNotification::AddLocalNotification("on", 500);
    // Cancelling does not depend on the setting. If it did, a notice scheduled before the switch
    // was turned off would still appear.
    save->SystemMenu.isNotificationDisabled = true;
    LocalNotification::AddLocalNotification("off", 500);
    EXPECT_EQ(scheduler->scheduled.size(), 1u);
    EXPECT_EQ(scheduler->cancelled.size(), 1u);
    EXPECT_FALSE(engine::KvStore::Shared().HasKey(LocalNotification::PENDING_KEY));
}

TEST_F(NotificationTest, WithoutABusOrAServiceNothingIsShownAndTheGameGoesOn) {
    {
        // The first case is an address with no socket behind it. The override ends with this
        // block, before the second case starts a real bus that has no notification service on it.
        testsupport::EnvOverride noBus("DBUS_SESSION_BUS_ADDRESS",
                                       "unix:path=" + (cacheRoot / "no-such-socket").string());
        EXPECT_FALSE(ShowAndRemember(LocalNotification::NoticeFor("lost")));
        // Must return quietly although there is no bus to send the close over.
        CloseRemembered();
    }
    testsupport::PrivateSessionBus empty;
    if (!empty.Start()) GTEST_SKIP() << "no private session bus here";
    EXPECT_FALSE(ShowAndRemember(LocalNotification::NoticeFor("nobody listens")));
    // A notice that was not shown must not be remembered, or a later close would be sent for an id
    // that was never given out.
    EXPECT_TRUE(ReadShownList().empty());
}

// The desktop scheduler, with the programs it would run recorded instead.
class DesktopSchedulerTest : public NotificationTest {
protected:
    // The first list holds commands whose exit status is used, the second holds processes that are
    // started and left running.
    std::vector<std::vector<std::string>> runs, starts;
    // Exit status given back for systemd-run. Any value but 0 plays a desktop without user timers,
    // which makes the scheduler fall back to a process of its own.
    int systemdStatus = 0;
    DesktopScheduler Make() {
        // Both functions capture the fixture, so the scheduler must not be used after the test has
        // ended.
        return DesktopScheduler(
            "/opt/oden/oden",
            [this](const std::vector<std::string>& a) {
                runs.push_back(a);
                return a[0] == "systemd-run" ? systemdStatus : 0;
            },
            [this](const std::vector<std::string>& a) {
                starts.push_back(a);
                return true;
            });
    }
    static bool Has(const std::vector<std::string>& argv, const std::string& s) {
        return std::find(argv.begin(), argv.end(), s) != argv.end();
    }
};

TEST_F(DesktopSchedulerTest, UserTimersGetTheNoticeAndAreStoppedOnCancel) {
    DesktopScheduler s = Make();
    const std::string pending = s.Schedule("empty pot", 181);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(Has(runs[0], "--user"));
    EXPECT_TRUE(Has(runs[0], "--on-active=181s"));
    // The last three arguments are the command the timer runs when it is due: the game itself,
    // told to show this message. The message is one argument, so its spaces need no quoting.
    const std::vector<std::string> tail(runs[0].end() - 3, runs[0].end());
    EXPECT_EQ(tail, (std::vector<std::string>{"/opt/oden/oden", "notify-show", "empty pot"}));
    EXPECT_TRUE(starts.empty());

    s.Cancel(pending);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1][0], "systemctl");
    EXPECT_TRUE(Has(runs[1], "stop"));
    // The pending string carries the timer's unit name from this prefix to its end. Cancel has to
    // find it there, as it is given nothing else.
    const std::string unit = pending.substr(pending.find("oden-notify-"));
    EXPECT_TRUE(Has(runs[1], unit + ".timer"));
}

TEST_F(DesktopSchedulerTest, WithoutUserTimersAProcessOfOursWaitsAndCancelRemovesItsToken) {
    systemdStatus = 1;
    DesktopScheduler s = Make();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string pending = s.Schedule("empty pot", 181);
    ASSERT_EQ(starts.size(), 1u);
    // The five arguments are the program, the mode, the due time in Unix seconds, the token file
    // and the message.
    ASSERT_EQ(starts[0].size(), 5u);
    EXPECT_EQ(starts[0][1], "notify-at");
    // The clock was read before Schedule read it again, so two seconds of difference are allowed.
    EXPECT_NEAR(std::stoll(starts[0][2]), now + 181, 2);
    const std::string token = starts[0][3];
    EXPECT_TRUE(std::filesystem::exists(token));
    EXPECT_EQ(starts[0][4], "empty pot");

    s.Cancel(pending);
    EXPECT_FALSE(std::filesystem::exists(token));
    // The due time is already past, so the call does not wait. The token file is the sign that a
    // notice is still wanted: Cancel deletes it, and the waiter ends with status 0 even though it
    // shows nothing.
    EXPECT_EQ(DesktopScheduler::WaitAndShow(now - 1, token, "empty pot"), 0)
        << "a waiter whose token is gone shows nothing";
}

TEST_F(DesktopSchedulerTest, TheWaiterShowsTheNoticeWhenItsTimeComes) {
    START_BUS_OR_SKIP();
    const std::string token = (cacheRoot / "oden" / "pending-test").string();
    // Opening an output file does not create folders, so the folder comes first. An empty file is
    // enough for a token.
    std::filesystem::create_directories(cacheRoot / "oden");
    std::ofstream(token).close();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // A due time of now makes the call show the notice without a real wait.
    EXPECT_EQ(DesktopScheduler::WaitAndShow(now, token, "now empty"), 0);
    const auto notices = server.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].body, "now empty");
    EXPECT_FALSE(std::filesystem::exists(token)) << "a fired notice is no longer pending";
}

}  // namespace
