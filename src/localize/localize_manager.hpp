#pragma once
// The current language of the run: an observable value, restored from the key-value
// store on first use (the device language on the very first run) and stored on change.
#include "localize/language.hpp"
#include "localize/read_only_property.hpp"

namespace Halvo::Localize {

class LocalizeManager {
public:
    /// Key of the stored language in the key-value store (an int, the Language number).
    static constexpr const char* LANGUAGE_SETTING_KEY = "LANGUAGE_SETTING";

    /// The current language and its changes. The first call decides the language: the
    /// stored one if it names a language, the system language otherwise; from then on every
    /// new value is written to engine::KvStore::Shared() (not flushed: the next save does).
    static const ReadOnlyProperty<Language>& CurrentLanguage();

    /// Makes language current. A different language is stored and published to every
    /// subscriber at once; the current language again changes and publishes nothing.
    static void SetLanguage(Language language);

private:
    /// Forgets the decided language, so that the next use decides again from the store and
    /// the locale; run for every new engine. Views and subscriptions taken before stop
    /// following it.
    static void ResetClassState();
    static const bool s_resetRegistered;
};

}  // namespace Halvo::Localize
