#pragma once
// A translated text: one entry per language, looked up when used.
#include <map>
#include <string>

#include "localize/language.hpp"

namespace Yorrel::Json::Entity {

/// Built from master data it always holds all five languages.
using TextMap = std::map<Language, std::string>;

/// The entry for language; empty text when the map lacks it (never another language).
const std::string& TextIn(const TextMap& texts, Language language);

/// The entry for the current language, read at the moment of the call.
const std::string& CurrentText(const TextMap& texts);

}  // namespace Yorrel::Json::Entity
