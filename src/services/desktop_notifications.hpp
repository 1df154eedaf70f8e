#pragma once
// The desktop's notification service (freedesktop notifications on the session bus), and
// the list of our notifications it is showing, kept in a small file so that a later start
// of the game can take them down again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvo::Notification {

struct DesktopNotice {
    std::string appName;  ///< shown as the sender
    std::string icon;     ///< icon name from the theme, or a file path
    std::string summary;  ///< the title line (may be empty)
    std::string body;     ///< the message
};

/// Posts one notice on the session bus; its id, or nullopt with `error` set (no bus, no
/// notification service, a refusal).
std::optional<uint32_t> PostOnSessionBus(const DesktopNotice& notice, std::string& error);
/// Takes one notice down; false with `error` set when the bus or the service is missing.
bool CloseOnSessionBus(uint32_t id, std::string& error);

/// Where the ids of the notices we showed are listed: the cache folder's
/// shown-notifications (one id a line).
std::string ShownListPath();
std::vector<uint32_t> ReadShownList();

/// Posts the notice and adds its id to the list; false, with one log line, when it could not
/// be shown.
bool ShowAndRemember(const DesktopNotice& notice);
/// Takes down every notice on the list and empties it; one log line when the bus or the
/// service is missing.
void CloseRemembered();

}  // namespace Halvo::Notification
