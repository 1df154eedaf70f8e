#pragma once
// Remote configuration of the ad pacing and the house ad. Values come from a local JSON
// file standing in for the remote service: remote-config.json in the XDG config folder,
// or the file named by ODEN_REMOTE_CONFIG. Every key has a built-in default.
#include <map>
#include <string>
#include <vector>

namespace Halvo::Ads {

/// Remote-config key names; each constant's value is its own name.
struct RemoteConfigDef {
    static constexpr const char* AD_INTERSTITIAL_INTERVAL_COUNT_MIN =
        "AD_INTERSTITIAL_INTERVAL_COUNT_MIN";
    static constexpr const char* AD_INTERSTITIAL_INTERVAL_COUNT_MAX =
        "AD_INTERSTITIAL_INTERVAL_COUNT_MAX";
    static constexpr const char* AD_REWARD_FIRST_TIME_MIN = "AD_REWARD_FIRST_TIME_MIN";
    static constexpr const char* AD_REWARD_FIRST_TIME_MAX = "AD_REWARD_FIRST_TIME_MAX";
    static constexpr const char* AD_REWARD_SECOND_TIME = "AD_REWARD_SECOND_TIME";
    static constexpr const char* AD_REWARD_DISMISS_TIME = "AD_REWARD_DISMISS_TIME";
    static constexpr const char* AD_REWARD_FEVER_TIME_MIN = "AD_REWARD_FEVER_TIME_MIN";
    static constexpr const char* AD_REWARD_FEVER_TIME_MAX = "AD_REWARD_FEVER_TIME_MAX";
    static constexpr const char* AD_HOUSE_SHOW_RATE = "AD_HOUSE_SHOW_RATE";
    static constexpr const char* AD_HOUSE_SHOW_TIME_MINUTE = "AD_HOUSE_SHOW_TIME_MINUTE";
    static constexpr const char* AD_HOUSE_SHOW_TIME_COUNT = "AD_HOUSE_SHOW_TIME_COUNT";
};

/// What the game reads: a value's text (empty when it has none) for a key.
class RemoteConfigValues {
public:
    virtual ~RemoteConfigValues() = default;
    virtual std::string GetString(const std::string& key) const = 0;
};

class RemoteConfig : public RemoteConfigValues {
public:
    enum class FetchStatus { None, Success, Failure };

    /// Starts with every default registered and nothing fetched.
    RemoteConfig();

    /// The ad and house-ad defaults, registered in one set so that all are in effect.
    static const std::vector<std::pair<std::string, std::string>>& Defaults();

    /// The configured file: $ODEN_REMOTE_CONFIG, else $XDG_CONFIG_HOME (or ~/.config)
    /// /oden/remote-config.json.
    static std::string FilePath();

    /// Reads `path` and activates what it holds. A missing or unreadable file is a failed
    /// fetch: logged, defaults stay. Text that is not a JSON object is logged and ignored;
    /// a value that is neither a whole number nor a text is logged with its key and ignored.
    FetchStatus Fetch(const std::string& path);
    /// The same for the text of such a file.
    FetchStatus FetchText(const std::string& text);
    FetchStatus LastFetchStatus() const { return _status; }

    /// Fetched text, else the registered default, else "".
    std::string GetString(const std::string& key) const override;
    /// Every key in effect with its value, defaults first in their order.
    std::vector<std::pair<std::string, std::string>> Values() const;

    /// The game's configuration, fetched once when the services start.
    static RemoteConfig& Shared();

private:
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    FetchStatus _status = FetchStatus::None;
};

/// A value's text read as a whole number; `defaultValue` when the text is empty, 0 when
/// it does not hold a number.
int GetIntFromRemoteConfig(const RemoteConfigValues& config, const std::string& key,
                           int defaultValue);
/// The same on the shared configuration.
int GetIntFromRemoteConfig(const std::string& key, int defaultValue);
/// The value read directly as a whole number (0 when empty or not a number).
int GetIntValue(const RemoteConfigValues& config, const std::string& key);

}  // namespace Halvo::Ads
