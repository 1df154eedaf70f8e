#pragma once
// Picks the game language that fits the device's language (on desktop: the locale).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localize/language.hpp"

namespace Halvo::Localize {

class SystemLanguageConverter {
public:
    /// The language for the device's locale (DeviceLocale()), see FromLocale.
    static Language GetSystemLanguage();

    /// The language for a POSIX locale name ("ko_KR.UTF-8", "zh_Hant_TW", "C"): the mapped
    /// language when it is in the available list, the default language otherwise.
    static Language FromLocale(std::string_view locale);

    /// The language a locale name names, before the available list is consulted; empty for
    /// languages the game has no texts for, "C"/"POSIX", and Chinese without a variant.
    static std::optional<Language> MapLocale(std::string_view locale);

    /// The first non-empty of LC_ALL, LC_MESSAGES, LANG; empty when none is set.
    static std::string DeviceLocale();

    /// Sets the offered languages and the default (DefaultLanguageSetter's step). Until it
    /// is called the build's DefaultLanguageSetting applies.
    static void Configure(std::vector<Language> availableLanguageList, Language defaultLanguage);
    static const std::vector<Language>& AvailableLanguageList();
    static Language DefaultLanguage();
};

}  // namespace Halvo::Localize
