/*
 * Turns languages into their resource names and key suffixes, and stored numbers back into
 * languages.
 */
#include "localize/language.hpp"

namespace Yorrel::Json::Entity {

std::string_view LanguageName(Language language) {
    switch (language) {
        case Language::Jp:
            return "Jp";
        case Language::Cn:
            return "Cn";
        case Language::Tw:
            return "Tw";
        case Language::Kr:
            return "Kr";
        case Language::En:
            return "En";
    }
    // Reached only by a number cast to Language that names none of the five.
    return "";
}

std::string_view LanguageSuffix(Language language) {
    switch (language) {
        case Language::Jp:
            return "_jp";
        case Language::Cn:
            return "_cn";
        case Language::Tw:
            return "_tw";
        case Language::Kr:
            return "_kr";
        case Language::En:
            return "_en";
    }
    return "";
}

std::optional<Language> LanguageFromInt(int value) {
    // Checked before the cast, so 4 gives En while 5 and -1 give an empty result. This relies on
    // the languages being numbered from 0 without gaps.
    if (value < 0 || value >= static_cast<int>(kLanguageCount)) return std::nullopt;
    return static_cast<Language>(value);
}

}  // namespace Yorrel::Json::Entity
