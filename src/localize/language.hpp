#pragma once
// The five languages of the game. Master data and the localisers both use it, so it
// sits below both.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Yorrel::Json::Entity {

/// Stored as its number (key-value store, master-data text maps); do not renumber.
enum class Language : int { Jp = 0, Cn = 1, Tw = 2, Kr = 3, En = 4 };

inline constexpr std::size_t kLanguageCount = 5;

/// Every language in number order (the order texts are filled in).
inline constexpr std::array<Language, kLanguageCount> kAllLanguages = {
    Language::Jp, Language::Cn, Language::Tw, Language::Kr, Language::En};

/// "Jp", "Cn", "Tw", "Kr", "En": also the folder names of translated resources.
std::string_view LanguageName(Language language);

/// "_jp", "_cn", "_tw", "_kr", "_en": the suffixes of a text's five master-data keys.
std::string_view LanguageSuffix(Language language);

/// The language with this number, or empty when the number names none.
std::optional<Language> LanguageFromInt(int value);

}  // namespace Yorrel::Json::Entity

namespace Halvo::Localize {
using Yorrel::Json::Entity::kAllLanguages;
using Yorrel::Json::Entity::kLanguageCount;
using Yorrel::Json::Entity::Language;
using Yorrel::Json::Entity::LanguageFromInt;
using Yorrel::Json::Entity::LanguageName;
}  // namespace Halvo::Localize
