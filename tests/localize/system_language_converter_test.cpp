/*
 * Turns locale strings into game languages at three levels. MapLocale is the bare mapping and may
 * give nothing, FromLocale puts the default in place of a missing or unoffered language, and
 * GetSystemLanguage first picks the string out of the environment. The default setting and the
 * environment belong to the whole process, so a test that depends on them sets them before it
 * asks.
 */
#include "localize/system_language_converter.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "language_test_env.hpp"
#include "localize/default_language_setting.hpp"

using Halvo::Localize::ApplyDefaultLanguageSetting;
using Halvo::Localize::DefaultLanguageSetting;
using Halvo::Localize::Language;
using Halvo::Localize::SystemLanguageConverter;

namespace {

struct LocaleCase {
    const char* locale;
    std::optional<Language> expected;
};

TEST(SystemLanguageConverter, MapsLocaleForms) {
    // The encoding after the dot, the modifier after the @ and the letter case make no difference.
    // The language part must match as a whole, so "jav" is not "ja", and a bare "zh" stays
    // undecided because it names neither script nor region.
    const LocaleCase cases[] = {
        {"ja_JP.UTF-8", Language::Jp},
        {"ja", Language::Jp},
        {"zh_CN.UTF-8", Language::Cn},
        {"zh_SG", Language::Cn},
        {"zh_Hans", Language::Cn},
        {"zh-Hans-HK", Language::Cn},  // the script decides over the region
        {"zh_TW.Big5", Language::Tw},
        {"zh_HK.UTF-8", Language::Tw},
        {"zh_Hant", Language::Tw},
        {"ko_KR.UTF-8", Language::Kr},
        {"ko", Language::Kr},
        {"en_US.UTF-8", Language::En},
        {"en_GB@euro", Language::En},
        {"EN_us", Language::En},
        {"zh", std::nullopt},
        {"zh.UTF-8", std::nullopt},
        {"fr_FR.UTF-8", std::nullopt},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"jav_ID", std::nullopt},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(SystemLanguageConverter::MapLocale(c.locale), c.expected) << c.locale;
}

TEST(SystemLanguageConverter, UnofferedOrUnknownLanguageGivesTheDefault) {
    // Offers Jp and En with Jp as the default. Korean maps well enough but is not offered, so it
    // ends at Jp just like French, which maps to nothing.
    ApplyDefaultLanguageSetting({{Language::Jp, Language::En}, Language::Jp});
    EXPECT_EQ(SystemLanguageConverter::FromLocale("en_US.UTF-8"), Language::En);
    EXPECT_EQ(SystemLanguageConverter::FromLocale("ko_KR.UTF-8"), Language::Jp);
    EXPECT_EQ(SystemLanguageConverter::FromLocale("fr_FR.UTF-8"), Language::Jp);
    EXPECT_EQ(SystemLanguageConverter::FromLocale("zh"), Language::Jp);

    ApplyDefaultLanguageSetting(DefaultLanguageSetting::Build());
    EXPECT_EQ(SystemLanguageConverter::FromLocale("ko_KR.UTF-8"), Language::Kr);
    EXPECT_EQ(SystemLanguageConverter::FromLocale("POSIX"), Language::En);
}

TEST(SystemLanguageConverter, DeviceLocaleTakesFirstNonEmptyOfLcAllLcMessagesLang) {
    struct EnvCase {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // An empty string is passed over like an unset variable: in the second row the empty first
    // value lets the Korean one win.
    const EnvCase cases[] = {
        {"ja_JP.UTF-8", "ko_KR.UTF-8", "zh_TW.UTF-8", Language::Jp},
        {"", "ko_KR.UTF-8", "zh_TW.UTF-8", Language::Kr},
        {nullptr, nullptr, "zh_TW.UTF-8", Language::Tw},
        {"", "", "", Language::En},
        {nullptr, nullptr, nullptr, Language::En},
    };
    ApplyDefaultLanguageSetting(DefaultLanguageSetting::Build());
    for (const EnvCase& c : cases) {
        oden_test::SetLocaleEnv(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(SystemLanguageConverter::GetSystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
    // The last row already ends on nulls; this keeps the state left behind the same if rows are
    // added or reordered.
    oden_test::SetLocaleEnv(nullptr, nullptr, nullptr);
}

}  // namespace
