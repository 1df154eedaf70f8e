#pragma once
// Links of the master data's Ids table that a button opens (store, maker's page, privacy
// policy). A link still holding its placeholder is no link: the button is hidden instead
// of sending the player to a page that does not exist.
#include <string>
#include <string_view>

namespace Yorrel::Json {

class JsonManager;

/// True for a web link a person could open: http(s), a host that is not a reserved example
/// or test name (example.com, *.example, *.invalid, *.test, localhost), and no
/// "placeholder" in it.
bool IsConfiguredLink(std::string_view url);

/// The link of an Ids key in the current master data, "" when missing or not configured.
std::string ConfiguredLink(const std::string& key);
std::string ConfiguredLink(const JsonManager& json, const std::string& key);

}  // namespace Yorrel::Json
