#pragma once
// The languages this build offers and the one used when the device's is not offered.
#include <vector>

#include "localize/language.hpp"

namespace Halvo::Localize {

struct DefaultLanguageSetting {
    std::vector<Language> _availableLanguageList;
    Language _defaultLanguage = Language::En;

    /// What this build ships: all five languages, English by default.
    static DefaultLanguageSetting Build();
};

/// The first scene's setup step: copies the setting into SystemLanguageConverter.
/// Must run before LocalizeManager is first used, since that decides the language once.
void ApplyDefaultLanguageSetting(const DefaultLanguageSetting& setting);

}  // namespace Halvo::Localize
