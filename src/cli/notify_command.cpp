#include "cli/notify_command.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "services/local_notification.hpp"

namespace Yorrel::Cli {

int RunNotifyCommand(const std::string& command, const std::vector<std::string>& args) {
    using Halvo::Notification::DesktopScheduler;
    using Halvo::Notification::LocalNotification;
    // The game may be running meanwhile: its log is its own; ours goes to stderr.
    if (command == "notify-show") {
        if (args.size() != 1) {
            std::fputs("oden: notify-show needs MESSAGE\n", stderr);
            return 2;
        }
        return Halvo::Notification::ShowAndRemember(LocalNotification::NoticeFor(args[0])) ? 0 : 1;
    }
    char* end = nullptr;
    const long long at = args.size() == 3 ? std::strtoll(args[0].c_str(), &end, 10) : 0;
    if (args.size() != 3 || !end || *end != '\0' || at <= 0) {
        std::fputs("oden: notify-at needs UNIX_SECONDS TOKEN_FILE MESSAGE\n", stderr);
        return 2;
    }
    setsid();  // a closed terminal or the game's end does not take the waiter along
    return DesktopScheduler::WaitAndShow(at, args[1], args[2]);
}

}  // namespace Yorrel::Cli
