#pragma once
// A fresh in-memory store, a chosen locale and a forgotten language for each test, so
// the language is decided again the way a new run decides it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/kv_store.hpp"
#include "engine/process_state.hpp"
#include "localize/default_language_setting.hpp"
#include "localize/localize_manager.hpp"

namespace oden_test {

inline void SetLocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    put("LC_ALL", lcAll);
    put("LC_MESSAGES", lcMessages);
    put("LANG", lang);
}

class LanguageEnvTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        Halvo::Localize::ApplyDefaultLanguageSetting(
            Halvo::Localize::DefaultLanguageSetting::Build());
        SetLocaleEnv(nullptr, nullptr, "C");
        engine::ProcessState::ResetAll();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        engine::KvStore::SetShared(nullptr);
        SetLocaleEnv(nullptr, nullptr, nullptr);
    }
    engine::KvStore& Store() { return engine::KvStore::Shared(); }
};

}  // namespace oden_test
