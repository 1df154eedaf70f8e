/*
 * Has a message shown later by a process separate from the game. Schedule first asks systemd for a
 * timer and otherwise starts the executable as a waiter; the prefix of the text it returns tells
 * Cancel which of the two to undo. Game and waiter share only the token file: its presence means
 * the notice is still wanted, and its content is the waiter's pid.
 */
#include "services/notification_scheduler.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "services/desktop_notifications.hpp"
#include "services/local_notification.hpp"

extern char** environ;

namespace Halvo::Notification {
namespace {

constexpr const char* kSystemdPrefix = "systemd ";
constexpr const char* kProcessPrefix = "process ";

// Gives -1 also for an empty argv and for a child ended by a signal, so a caller testing for 0
// treats these as failures too.
int RunAndWait(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
#ifdef __EMSCRIPTEN__
    return -1;  // a page starts no programs
#endif
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Quiet: systemd-run's complaints where there is no user manager go to our log instead.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only then is it repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Token() {
    std::random_device rd;
    std::ostringstream s;
    s << std::hex << rd() << rd();
    return s.str();
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

DesktopScheduler::DesktopScheduler(std::string executable, Runner run, Starter start)
    : _executable(std::move(executable)),
      _run(run ? std::move(run) : Runner(RunAndWait)),
      _start(start ? std::move(start) : Starter(engine::Device::Spawn)) {}

std::string DesktopScheduler::SelfExecutable() {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("oden") : p.string();
}

std::string DesktopScheduler::Schedule(const std::string& message, int64_t seconds) {
    const std::string token = Token();
    const std::string unit = "oden-notify-" + token;
    // Without AccuracySec, systemd may fire a timer up to a minute late. Any status other than 0,
    // including -1 for a missing systemd-run, leads to the fallback below.
    if (_run({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
              "--on-active=" + std::to_string(seconds) + "s", "--timer-property=AccuracySec=1s",
              "--", _executable, "notify-show", message}) == 0)
        return kSystemdPrefix + unit;

    // No user timers here: a process of our own waits, out of the game's session. Its token
    // file says it is still wanted and, once it runs, which process it is.
    const std::string tokenFile =
        (std::filesystem::path(engine::Device::CacheDir()) / ("pending-" + token)).string();
    // The file must exist before the waiter starts, because WaitAndShow takes a missing file as a
    // cancel and ends.
    if (!std::ofstream(tokenFile)) {
        engine::Log::Info("notification not scheduled: cannot write " + tokenFile);
        return "";
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // An absolute second, so the waiter's start-up time is not added to the delay: 600 s planned
    // at 1700000000 gives 1700000600.
    const int64_t at = std::chrono::duration_cast<std::chrono::seconds>(now).count() + seconds;
    if (!_start({_executable, "notify-at", std::to_string(at), tokenFile, message})) {
        std::error_code ec;
        std::filesystem::remove(tokenFile, ec);
        engine::Log::Info("notification not scheduled: " + _executable + " cannot be started");
        return "";
    }
    return kProcessPrefix + tokenFile;
}

void DesktopScheduler::Cancel(const std::string& pending) {
    if (StartsWith(pending, kSystemdPrefix)) {
        const std::string unit = pending.substr(std::string(kSystemdPrefix).size());
        // Stopping the timer prevents a later start, and stopping the service ends a notice
        // command already running. The status is ignored, as a unit that is gone merely makes
        // systemctl fail.
        _run({"systemctl", "--user", "stop", unit + ".timer", unit + ".service"});
        return;
    }
    if (!StartsWith(pending, kProcessPrefix)) return;
    const std::string tokenFile = pending.substr(std::string(kProcessPrefix).size());
    long pid = 0;
    // Read before the removal, which loses it. The pid stays 0 when the file is gone or the waiter
    // has not written yet; removing the file is then enough, as the waiter looks for it at its
    // start and after its wait.
    std::ifstream(tokenFile) >> pid;
    std::error_code ec;
    std::filesystem::remove(tokenFile, ec);
    if (pid <= 0) return;
    // Only the waiter of this token: the pid may have gone to another program since.
    std::ifstream cmd("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    // The token path is one of the waiter's arguments, so finding it in the command line
    // identifies the process.
    std::string cmdline((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
    if (cmdline.find(tokenFile) != std::string::npos) kill(static_cast<pid_t>(pid), SIGTERM);
}

void DesktopScheduler::CloseShown() { CloseRemembered(); }

int DesktopScheduler::WaitAndShow(int64_t at, const std::string& token,
                                  const std::string& message) {
    {
        // Opened without creating: a cancel that came first has removed it.
        std::ofstream mark(token, std::ios::in | std::ios::out);
        if (!mark) return 0;
        // The file is closed at the end of this block, which puts the pid on disk before the long
        // wait; left in the buffer, Cancel would find no process to end.
        mark << getpid() << "\n";
    }
    timespec when{static_cast<time_t>(at), 0};
    // The deadline is absolute, so repeating after a signal does not lengthen the wait, and a time
    // already past returns at once.
    while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
    std::error_code ec;
    if (!std::filesystem::exists(token, ec)) return 0;
    std::filesystem::remove(token, ec);
    return ShowAndRemember(LocalNotification::NoticeFor(message)) ? 0 : 1;
}

// Numbers follow the list's length, so the first text is "recorded 1". It has neither prefix of
// DesktopScheduler, whose Cancel ignores it.
std::string RecordingScheduler::Schedule(const std::string& message, int64_t seconds) {
    const std::string pending = "recorded " + std::to_string(scheduled.size() + 1);
    scheduled.push_back({message, seconds, pending});
    return pending;
}

}  // namespace Halvo::Notification
