#pragma once
// `oden config`: the remote-configuration values in effect, as JSON.
#include <iosfwd>
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// Fetches the configured file as the game does at start-up and prints one JSON object:
/// every key with its value in effect (whole numbers as numbers). Where the values came
/// from goes to `err`. Returns 0, or 2 for arguments it does not take.
int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Yorrel::Cli
