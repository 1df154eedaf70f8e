/*
 * Looks up configuration texts in two maps, fetched values before built-in defaults, and reads
 * them as whole numbers on request. Fetch loads a file and hands its text to FetchText, which
 * replaces the fetched map only after a successful parse, so a failed fetch leaves the values of
 * an earlier one in effect. The integer readers need only the RemoteConfigValues interface.
 */
#include "services/remote_config.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.hpp"

namespace Halvo::Ads {
namespace {
// The entire text must be the number: "50" and "+50" are read, "50x", " 50" and "5.0" are refused.
// The plus sign is skipped by hand because from_chars does not accept one.
bool ParseWhole(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647. A number too large even for long
// long already fails in ParseWhole, and GetIntValue gives 0 for it.
int Clamp(long long v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}
}  // namespace

RemoteConfig::RemoteConfig() {
    for (const auto& [key, value] : Defaults()) _defaults[key] = value;
}

const std::vector<std::pair<std::string, std::string>>& RemoteConfig::Defaults() {
    using D = RemoteConfigDef;
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {D::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, "5"},
        {D::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, "7"},
        {D::AD_REWARD_FIRST_TIME_MIN, "30"},
        {D::AD_REWARD_FIRST_TIME_MAX, "90"},
        {D::AD_REWARD_SECOND_TIME, "300"},
        {D::AD_REWARD_DISMISS_TIME, "180"},
        {D::AD_REWARD_FEVER_TIME_MIN, "15"},
        {D::AD_REWARD_FEVER_TIME_MAX, "30"},
        {D::AD_HOUSE_SHOW_RATE, "50"},
        {D::AD_HOUSE_SHOW_TIME_MINUTE, "100"},
        {D::AD_HOUSE_SHOW_TIME_COUNT, "200"},
    };
    return defaults;
}

std::string RemoteConfig::FilePath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ODEN_REMOTE_CONFIG"); env && *env) return env;
    std::string base;
    // A relative path is passed over, as the XDG base directory rules require.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/oden/remote-config.json";
}

RemoteConfig::FetchStatus RemoteConfig::Fetch(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Info("remote config: fetch failed, no file at " + path +
                          " (defaults in effect)");
        return _status = FetchStatus::Failure;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FetchText(text.str());
}

RemoteConfig::FetchStatus RemoteConfig::FetchText(const std::string& text) {
    // With exceptions switched off, a syntax error comes back as a discarded value, tested below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Info("remote config: fetch failed, not a JSON object (defaults in effect)");
        return _status = FetchStatus::Failure;
    }
    // Filled apart from the live map. A key the new text lacks falls back to its default, not to
    // the value fetched earlier.
    std::map<std::string, std::string> fetched;
    for (const auto& [key, value] : j.items()) {
        // Numbers are stored as text, so 50 and "50" in the file mean the same.
        if (value.is_number_integer())
            fetched[key] = std::to_string(value.get<long long>());
        else if (value.is_string())
            fetched[key] = value.get<std::string>();
        else
            engine::Log::Info("remote config: \"" + key +
                              "\" is not a whole number or a text; ignored");
    }
    // Activation: the fetched values replace the earlier ones as a whole.
    _fetched = std::move(fetched);
    return _status = FetchStatus::Success;
}

std::string RemoteConfig::GetString(const std::string& key) const {
    // A fetched empty text also wins here and hides the default; GetIntFromRemoteConfig then
    // returns its caller's defaultValue.
    if (auto it = _fetched.find(key); it != _fetched.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return "";
}

std::vector<std::pair<std::string, std::string>> RemoteConfig::Values() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Walks the list rather than the map, which would sort the keys by name. Keys known only from
    // the fetch follow in name order.
    for (const auto& [key, value] : Defaults()) out.emplace_back(key, GetString(key));
    for (const auto& [key, value] : _fetched)
        if (!_defaults.count(key)) out.emplace_back(key, value);
    return out;
}

RemoteConfig& RemoteConfig::Shared() {
    static RemoteConfig config;
    return config;
}

int GetIntValue(const RemoteConfigValues& config, const std::string& key) {
    long long v = 0;
    return ParseWhole(config.GetString(key), v) ? Clamp(v) : 0;
}

int GetIntFromRemoteConfig(const RemoteConfigValues& config, const std::string& key,
                           int defaultValue) {
    if (config.GetString(key).empty()) return defaultValue;
    return GetIntValue(config, key);
}

int GetIntFromRemoteConfig(const std::string& key, int defaultValue) {
    return GetIntFromRemoteConfig(RemoteConfig::Shared(), key, defaultValue);
}

}  // namespace Halvo::Ads
