/*
 * Checks how LocalizeManager settles on a language and how the choice reaches the store and the
 * resource paths. The first read of CurrentLanguage decides: a valid stored number wins, then the
 * device locale if its language is offered, then the setting's default, and a language not taken
 * from the store is written to it. The decision holds until ProcessState::ResetAll, so tests
 * prepare locale and store before that read and call ResetAll to act out a restart.
 */
#include "localize/localize_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "language_test_env.hpp"
#include "localize/resources_localizer.hpp"

using Halvo::Localize::ApplyDefaultLanguageSetting;
using Halvo::Localize::Language;
using Halvo::Localize::LocalizeManager;
using Halvo::Localize::ResourcesLocalizer;

namespace {

// The key holds the language's number, in the checks below 0 for Jp, 1 for Cn, 2 for Tw and 3 for
// Kr, so renumbering Language would change what saved choices mean. Reads pass -1 as the fallback
// to tell a missing value from Jp.
constexpr const char* kKey = "LANGUAGE_SETTING";

class LocalizeManagerTest : public oden_test::LanguageEnvTest {};

TEST_F(LocalizeManagerTest, FirstRunTakesDeviceLanguageAndStoresIt) {
    oden_test::SetLocaleEnv(nullptr, nullptr, "ko_KR.UTF-8");
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::Kr);
    EXPECT_EQ(Store().GetInt(kKey, -1), 3);
}

TEST_F(LocalizeManagerTest, FirstRunWithUnofferedDeviceLanguageTakesTheDefault) {
    // Only Jp and Tw are offered, with Tw as the default, so the Korean locale is passed over.
    ApplyDefaultLanguageSetting({{Language::Jp, Language::Tw}, Language::Tw});
    oden_test::SetLocaleEnv(nullptr, nullptr, "ko_KR.UTF-8");
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::Tw);
    EXPECT_EQ(Store().GetInt(kKey, -1), 2);
}

TEST_F(LocalizeManagerTest, StoredChoiceWinsOverDevice) {
    oden_test::SetLocaleEnv(nullptr, nullptr, "ko_KR.UTF-8");
    Store().SetInt(kKey, 0);
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::Jp);
}

TEST_F(LocalizeManagerTest, StoredValueNamingNoLanguageIsKeptAsideAndTheDeviceDecides) {
    oden_test::SetLocaleEnv(nullptr, nullptr, "ja_JP.UTF-8");
    const std::string copy = std::string(kKey) + engine::KvStore::kCorruptSuffix;
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* kept;
    };
    const Case cases[] = {
        {"number past the languages", [this] { Store().SetInt(kKey, 5); }, "5"},
        {"large number", [this] { Store().SetInt(kKey, 99); }, "99"},
        {"negative number", [this] { Store().SetInt(kKey, -7); }, "-7"},
        {"text", [this] { Store().SetString(kKey, "En"); }, "En"},
        {"float", [this] { Store().SetFloat(kKey, 1.5f); }, "1.5"},
    };
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        // Each case starts without a copy, so the one read below was made by this case.
        Store().DeleteKey(copy);
        c.put();
        engine::ProcessState::ResetAll();
        EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::Jp) << c.what;
        // Jp's 0 replaces the bad value, whose text form goes to the copy key: -7 is kept as "-7"
        // and 1.5 as "1.5".
        EXPECT_EQ(Store().GetInt(kKey, -1), 0) << c.what;
        EXPECT_EQ(Store().GetString(copy), c.kept) << c.what;
        EXPECT_NE(engine::Log::LastError().find(kKey), std::string::npos) << c.what;
    }
    engine::Log::SetQuiet(false);
}

TEST_F(LocalizeManagerTest, ChoiceSurvivesRestartWhateverTheDevice) {
    oden_test::SetLocaleEnv(nullptr, nullptr, "ja_JP.UTF-8");
    LocalizeManager::SetLanguage(Language::En);
    engine::ProcessState::ResetAll();
    // The locale now disagrees with the stored choice, so En can't have come from the device.
    oden_test::SetLocaleEnv(nullptr, nullptr, "ko_KR.UTF-8");
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::En);
}

TEST_F(LocalizeManagerTest, SetLanguagePublishesAndStoresOnlyChanges) {
    oden_test::SetLocaleEnv(nullptr, nullptr, "ja_JP.UTF-8");
    std::vector<Language> seen;
    auto sub =
        LocalizeManager::CurrentLanguage().SubscribeChanges([&](Language l) { seen.push_back(l); });

    // Reading CurrentLanguage to subscribe has already settled on Jp and stored it. With the key
    // deleted, a needless write by the next call would show.
    Store().DeleteKey(kKey);
    LocalizeManager::SetLanguage(Language::Jp);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Store().HasKey(kKey)) << "choosing the current language wrote the store";

    LocalizeManager::SetLanguage(Language::Cn);
    EXPECT_EQ(seen, std::vector<Language>{Language::Cn});
    EXPECT_EQ(Store().GetInt(kKey, -1), 1);
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::Cn);
}

TEST_F(LocalizeManagerTest, LocalizedPathPutsLanguageFolderInFront) {
    struct PathCase {
        const char* path;
        Language language;
        const char* expected;
    };
    // A leading slash stays in front: "/Textures" becomes "/Jp/Textures", not "Jp//Textures".
    const PathCase cases[] = {
        {"Textures/system/level_03", Language::Kr, "Kr/Textures/system/level_03"},
        {"/Textures/oden/od0_01_02", Language::Jp, "/Jp/Textures/oden/od0_01_02"},
        {"Textures/a", Language::Tw, "Tw/Textures/a"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ResourcesLocalizer::LocalizedPath(c.path, c.language), c.expected) << c.path;

    // Without a language argument, LocalizedPath follows the current language.
    LocalizeManager::SetLanguage(Language::Cn);
    EXPECT_EQ(ResourcesLocalizer::LocalizedPath("Textures/a"), "Cn/Textures/a");
}

}  // namespace
