#pragma once
// Who shows the pot-empty notice later, when the game may have ended: the user's systemd
// timers, else a waiting process of our own; and a recording stand-in for simulations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Halvo::Notification {

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    /// Has `message` shown `seconds` from now, even once the game has ended. Returns what
    /// Cancel needs to drop it, or "" when nothing could be arranged (logged).
    virtual std::string Schedule(const std::string& message, int64_t seconds) = 0;
    /// Drops what Schedule arranged; nothing happens when it already fired.
    virtual void Cancel(const std::string& pending) = 0;
    /// Takes the game's notices off the screen.
    virtual void CloseShown() = 0;
};

/// The desktop's: `systemd-run --user --on-active` where the user's service manager answers,
/// else `oden notify-at` started detached; the notice itself is posted by `oden
/// notify-show` (or the waiting process) through the session bus.
class DesktopScheduler : public NotificationScheduler {
public:
    /// Runs a program and waits for it: its exit status, or -1 when it could not start.
    using Runner = std::function<int(const std::vector<std::string>& argv)>;
    /// Starts a program without waiting; false when it could not start.
    using Starter = std::function<bool(const std::vector<std::string>& argv)>;

    /// `executable` is the oden program the timer or the waiting process runs. Null runner
    /// and starter mean the real ones.
    explicit DesktopScheduler(std::string executable, Runner run = nullptr,
                              Starter start = nullptr);

    std::string Schedule(const std::string& message, int64_t seconds) override;
    void Cancel(const std::string& pending) override;
    void CloseShown() override;

    /// The path of the running program (/proc/self/exe), or "oden".
    static std::string SelfExecutable();
    /// The waiting process's side of `oden notify-at`: writes its pid into `token`, waits
    /// until the wall-clock second `at` (Unix time), then shows `message` unless `token` has
    /// been removed meanwhile. The exit status.
    static int WaitAndShow(int64_t at, const std::string& token, const std::string& message);

private:
    std::string _executable;
    Runner _run;
    Starter _start;
};

/// Keeps what would have been scheduled and counts it; shows nothing.
class RecordingScheduler : public NotificationScheduler {
public:
    struct Scheduled {
        std::string message;
        int64_t seconds = 0;
        std::string pending;
    };
    std::string Schedule(const std::string& message, int64_t seconds) override;
    void Cancel(const std::string& pending) override { cancelled.push_back(pending); }
    void CloseShown() override { ++closeShownCalls; }

    std::vector<Scheduled> scheduled;
    std::vector<std::string> cancelled;
    int closeShownCalls = 0;
};

}  // namespace Halvo::Notification
