#pragma once
// `oden notify-show MESSAGE` and `oden notify-at UNIX_SECONDS TOKEN_FILE MESSAGE`: what the
// user's timer, or the game's own waiting process, runs to show the pot-empty notice.
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// The exit status: 0 when shown (or no longer wanted), 1 when it could not be shown,
/// 2 for wrong arguments.
int RunNotifyCommand(const std::string& command, const std::vector<std::string>& args);

}  // namespace Yorrel::Cli
