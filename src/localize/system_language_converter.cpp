/*
 * Turns a locale name into one of the offered languages. The name is cut into lower-case parts,
 * the parts are mapped to a language, and that language counts only if it is in the available
 * list. The list and the default sit in one shared static, which Configure replaces whole, so
 * lookups made before that call answer from the build's setting.
 */
#include "localize/system_language_converter.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "localize/default_language_setting.hpp"

namespace Halvo::Localize {
namespace {

struct Settings {
    std::vector<Language> _availableLanguageList;
    Language _defaultLanguage;
};

Settings& State() {
    // Built on first use, even when that use is Configure, whose assignment then replaces the
    // build's values.
    static Settings s = [] {
        const DefaultLanguageSetting build = DefaultLanguageSetting::Build();
        return Settings{build._availableLanguageList, build._defaultLanguage};
    }();
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits "zh_Hant_TW" / "zh-Hant-TW" into its parts after the encoding and modifier are cut.
std::vector<std::string> LocaleParts(std::string_view locale) {
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::vector<std::string> parts;
    size_t start = 0;
    // With <= an empty locale still gives one empty part, which keeps parts.front() in MapLocale
    // valid. "zh_Hant_TW.UTF-8" gives "zh", "hant", "tw".
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos) end = locale.size();
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<Language> SystemLanguageConverter::MapLocale(std::string_view locale) {
    const std::vector<std::string> parts = LocaleParts(locale);
    const std::string& lang = parts.front();
    if (lang == "ja") return Language::Jp;
    if (lang == "ko") return Language::Kr;
    if (lang == "en") return Language::En;
    if (lang != "zh") return std::nullopt;
    // The script says more than the region (zh_Hant_HK is traditional), so look at it first.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") return Language::Cn;
        if (parts[i] == "hant") return Language::Tw;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "cn" || parts[i] == "sg") return Language::Cn;
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Language::Tw;
    }
    return std::nullopt;
}

Language SystemLanguageConverter::FromLocale(std::string_view locale) {
    const Settings& s = State();
    const std::optional<Language> mapped = MapLocale(locale);
    // With only Jp and Kr available, "en_US" maps to En, is not found and gives the default. The
    // default itself is not checked against the list.
    if (mapped && std::find(s._availableLanguageList.begin(), s._availableLanguageList.end(),
                            *mapped) != s._availableLanguageList.end())
        return *mapped;
    return s._defaultLanguage;
}

Language SystemLanguageConverter::GetSystemLanguage() { return FromLocale(DeviceLocale()); }

std::string SystemLanguageConverter::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    // An empty name maps to no language, so GetSystemLanguage ends at the default.
    return {};
}

void SystemLanguageConverter::Configure(std::vector<Language> availableLanguageList,
                                        Language defaultLanguage) {
    State() = Settings{std::move(availableLanguageList), defaultLanguage};
}

// The reference stays bound to the shared list, so a holder sees what a later Configure sets;
// iterators into it do not survive that call.
const std::vector<Language>& SystemLanguageConverter::AvailableLanguageList() {
    return State()._availableLanguageList;
}

Language SystemLanguageConverter::DefaultLanguage() { return State()._defaultLanguage; }

}  // namespace Halvo::Localize
