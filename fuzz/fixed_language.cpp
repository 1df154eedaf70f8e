// The standalone fuzz build has no language settings: every text is read in one language.
#include "engine/observable.hpp"
#include "localize/localize_manager.hpp"

namespace Halvo::Localize {

const ReadOnlyProperty<Language>& LocalizeManager::CurrentLanguage() {
    static engine::ReactiveProperty<Language> language(Language::En);
    static const ReadOnlyProperty<Language> view(language);
    return view;
}

}  // namespace Halvo::Localize
