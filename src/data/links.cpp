/*
 * Decides whether a link from the Ids table may be offered to the player. IsConfiguredLink judges
 * the text alone; the ConfiguredLink overloads look up a key and return its link, or an empty
 * string, so callers need only test for empty.
 */
#include "data/links.hpp"

#include <algorithm>
#include <cctype>

#include "data/json_manager.hpp"

namespace Yorrel::Json {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

bool IsConfiguredLink(std::string_view url) {
    const std::string u = Lower(url);
    if (u.find("placeholder") != std::string::npos) return false;
    size_t start = 0;
    if (u.rfind("https://", 0) == 0)
        start = 8;
    else if (u.rfind("http://", 0) == 0)
        start = 7;
    else
        return false;
    // The host ends at the first slash, question mark or hash; login and port are then cut off, so
    // "shop.example.com:80" is tested as "shop.example.com".
    std::string host = u.substr(start, u.find_first_of("/?#", start) - start);
    if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (const size_t colon = host.find(':'); colon != std::string::npos) host.resize(colon);
    if (host.empty() || host.find('.') == std::string::npos) return false;
    // The added dot limits the match to real subdomains: "shop.example.com" is refused,
    // "myexample.com" is not.
    for (std::string_view reserved : {"example.com", "example.net", "example.org"})
        if (host == reserved || EndsWith(host, "." + std::string(reserved))) return false;
    for (std::string_view tld : {".example", ".invalid", ".test", ".localhost"})
        if (EndsWith(host, tld)) return false;
    return true;
}

std::string ConfiguredLink(const JsonManager& json, const std::string& key) {
    const auto* link = json.Ids().get(key);
    if (!link || !IsConfiguredLink(link->value())) return "";
    // Returned as written; lower case is used only for the test.
    return link->value();
}

std::string ConfiguredLink(const std::string& key) {
    const JsonManager* json = JsonManager::Instance();
    return json ? ConfiguredLink(*json, key) : std::string();
}

}  // namespace Yorrel::Json
