#include "localize/localize_manager.hpp"

#include <memory>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/process_state.hpp"
#include "localize/system_language_converter.hpp"

namespace Halvo::Localize {
namespace {

struct State {
    engine::ReactiveProperty<Language> _currentLanguage{Language::Jp};
    ReadOnlyProperty<Language> view{_currentLanguage};
    engine::Subscription writer;
};

std::unique_ptr<State>& Slot() {
    static std::unique_ptr<State> state;
    return state;
}

State& Started() {
    std::unique_ptr<State>& slot = Slot();
    if (slot) return *slot;
    slot = std::make_unique<State>();
    engine::KvStore& store = engine::KvStore::Shared();
    const char* key = LocalizeManager::LANGUAGE_SETTING_KEY;
    // A value that names no language (damaged or foreign) counts as no choice for this run,
    // so texts are never looked up in a language the maps do not hold; its text is kept aside.
    std::optional<Language> saved;
    if (store.HasKey(key)) {
        if (store.TypeOf(key) == engine::KvStore::Type::Int)
            saved = LanguageFromInt(store.GetInt(key));
        if (!saved) {
            engine::Log::Error("language: stored value \"" + store.ValueText(key).substr(0, 40) +
                               "\" of key \"" + key +
                               "\" names no language; using the device language for it");
            store.KeepCorruptCopy(key);
        }
    }
    slot->_currentLanguage.SetValue(saved ? *saved : SystemLanguageConverter::GetSystemLanguage());
    // Subscribe writes the current value at once, so the store agrees from the start.
    slot->writer = slot->_currentLanguage.Subscribe([](Language language) {
        engine::KvStore::Shared().SetInt(LocalizeManager::LANGUAGE_SETTING_KEY,
                                         static_cast<int>(language));
    });
    return *slot;
}

}  // namespace

const ReadOnlyProperty<Language>& LocalizeManager::CurrentLanguage() { return Started().view; }

void LocalizeManager::SetLanguage(Language language) {
    Started()._currentLanguage.SetValue(language);
}

const bool LocalizeManager::s_resetRegistered =
    engine::ProcessState::OnReset(&LocalizeManager::ResetClassState);

void LocalizeManager::ResetClassState() { Slot().reset(); }

}  // namespace Halvo::Localize
