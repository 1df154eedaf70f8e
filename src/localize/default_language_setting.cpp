/*
 * Supplies the shipped language list and its fallback, and hands both to SystemLanguageConverter,
 * which LocalizeManager asks for a language when the store holds no usable one.
 */
#include "localize/default_language_setting.hpp"

#include "localize/system_language_converter.hpp"

namespace Halvo::Localize {

DefaultLanguageSetting DefaultLanguageSetting::Build() {
    DefaultLanguageSetting s;
    s._availableLanguageList = {Language::Jp, Language::Cn, Language::Tw, Language::Kr,
                                Language::En};
    s._defaultLanguage = Language::En;
    return s;
}

void ApplyDefaultLanguageSetting(const DefaultLanguageSetting& setting) {
    SystemLanguageConverter::Configure(setting._availableLanguageList, setting._defaultLanguage);
}

}  // namespace Halvo::Localize
