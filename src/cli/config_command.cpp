/*
 * Loads the remote configuration and prints its values as JSON; a file that cannot be read is
 * reported on err but still gives status 0.
 */
#include "cli/config_command.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

#include "services/remote_config.hpp"

namespace Yorrel::Cli {

int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "oden: config takes no arguments (set ODEN_REMOTE_CONFIG to read another file)\n";
        return 2;
    }
    Halvo::Ads::RemoteConfig config;
    const std::string path = Halvo::Ads::RemoteConfig::FilePath();
    const auto status = config.Fetch(path);
    err << (status == Halvo::Ads::RemoteConfig::FetchStatus::Success
                ? "read "
                : "defaults only, could not read ")
        << path << "\n";
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : config.Values()) {
        long long n = 0;
        // The value becomes a number only if parsing used up the whole text: "12" prints as 12,
        // while "12.5" stops at the point and stays a string, as does an integer too large for
        // long long.
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!value.empty() && ec == std::errc() && ptr == value.data() + value.size())
            j[key] = n;
        else
            j[key] = value;
    }
    out << j.dump(2) << "\n";
    return 0;
}

}  // namespace Yorrel::Cli
