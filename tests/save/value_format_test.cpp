// Bool and long text forms, and the key names built from ids.
#include "save/value_format.hpp"

#include <gtest/gtest.h>

#include "save/save_key.hpp"

namespace Yorrel::SaveData {
namespace {

TEST(ValueFormat, BoolsReadInAnyCaseWithSpacesAndRefuseOtherText) {
    EXPECT_EQ(ValueFormat::FormatBool(true), "True");
    EXPECT_EQ(ValueFormat::FormatBool(false), "False");
    // White space is dropped at the ends only: the tab and the newline here are accepted, while "T
    // rue" below is refused.
    for (const char* t : {"True", "true", "TRUE", "  True\t", "\ntRuE "})
        EXPECT_TRUE(ValueFormat::ParseBool(t, "K").value()) << t;
    for (const char* t : {"False", "false", " FALSE "})
        EXPECT_FALSE(ValueFormat::ParseBool(t, "K").value()) << t;
    for (const char* t : {"", "1", "yes", "Tru", "True!", "T rue"}) {
        auto r = ValueFormat::ParseBool(t, "PREF_KEY_IS_BGM");
        ASSERT_FALSE(r.ok()) << t;
        EXPECT_NE(r.error().find("PREF_KEY_IS_BGM"), std::string::npos);
    }
}

TEST(ValueFormat, LongsAreStrictDecimal) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // Both ends of the 64-bit range are included, and formatting the value must give back the very
    // text that was parsed.
    for (Case c : {Case{"0", 0},
                   {"-42", -42},
                   {"638000000000000000", 638000000000000000},
                   {"9223372036854775807", INT64_MAX},
                   {"-9223372036854775808", INT64_MIN}}) {
        auto r = ValueFormat::ParseLong(c.text, "K");
        ASSERT_TRUE(r.ok()) << c.text << r.error();
        EXPECT_EQ(r.value(), c.value);
        EXPECT_EQ(ValueFormat::FormatLong(c.value), c.text);
    }
    // Stricter than the bools: even a space at either end is refused. The last text is one above
    // INT64_MAX and must fail, not wrap round.
    for (const char* t :
         {"", "-", "+1", " 1", "1 ", "1.5", "12a", "0x10", "1,000", "9223372036854775808"}) {
        auto r = ValueFormat::ParseLong(t, "PREF_KEY_GAME_TIME_0");
        ASSERT_FALSE(r.ok()) << t;
        EXPECT_NE(r.error().find("PREF_KEY_GAME_TIME_0"), std::string::npos);
    }
}

TEST(SaveKeys, SuffixAndComplaintKeysNeverCollide) {
    // A negative id falls back on the second argument; 0 is a real scenario and does not.
    EXPECT_EQ(ScenarioSuffix(-1, 1), "_1");
    EXPECT_EQ(ScenarioSuffix(0, 1), "_0");
    EXPECT_EQ(GuchiKey(12, ScenarioSuffix(0, 0)), "PREF_KEY_RELEASE_GUCHI_12_0");
    EXPECT_EQ(GuchiKey(3, "_1"), "PREF_KEY_RELEASE_GUCHI_3_1");
    // The underscore keeps the two ids apart: character 3 in scenario 1 ends in 3_1, character 31
    // in scenario 0 in 31_0.
    EXPECT_NE(GuchiKey(3, "_1"), GuchiKey(31, "_0"));
}

}  // namespace
}  // namespace Yorrel::SaveData
