/*
 * Covers the two steps between file text and game records. ParseStruct reads the text into plain
 * records and collects faults in a list, and assigning such a record to its Entity type converts
 * it, for example by splitting picture lists. The first two tests fill plain records by hand to
 * check the conversion, and the last one goes through ParseStruct with a small file built here.
 */
#include "data/json_struct.hpp"

#include <gtest/gtest.h>

using namespace Yorrel::Json;
using Entity::PopLevel;

namespace {

// The number of pieces is the number of line feeds plus one, so "" gives one empty piece and
// "a\nb\n" gives three. Keeping the empty ones leaves later pieces at their index: in "a\n\nb" the
// b stays at index 2.
TEST(MasterDataRecords, PictureListsSplitAtEveryLineFeedKeepingEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a\nb\nc\nd", {"a", "b", "c", "d"}},
        {"a\nb\n", {"a", "b", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {"", ""}},
        {"", {""}},
        {"only", {"only"}},
    };
    for (const Case& c : cases) {
        Character json;
        json.image_default = c.text;
        json.image_bg = c.text;
        const Entity::Character converted = json;
        EXPECT_EQ(converted.image_default, c.pieces) << '"' << c.text << '"';
        EXPECT_EQ(converted.image_bg, c.pieces) << '"' << c.text << '"';
    }
}

TEST(MasterDataRecords, MinPopLevelIsLowestSetFlag) {
    struct Case {
        bool lv1, lv2, lv3, lv4;
        // Empty when no flag is set, so callers must be ready for a complaint without a level.
        std::optional<PopLevel> expected;
    };
    const Case cases[] = {
        {false, false, true, true, PopLevel::LV3},  {true, true, true, true, PopLevel::LV1},
        {false, true, false, true, PopLevel::LV2},  {false, false, false, true, PopLevel::LV4},
        {false, false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        Guchi json;
        json.pop_lv1_flag = c.lv1;
        json.pop_lv2_flag = c.lv2;
        json.pop_lv3_flag = c.lv3;
        json.pop_lv4_flag = c.lv4;
        const Entity::Guchi g = json;
        EXPECT_EQ(g.GetMinPopLevel(), c.expected) << c.lv1 << c.lv2 << c.lv3 << c.lv4;
    }
}

// A record with every key; tests blank out or change one.
std::string EndingsFile(const std::string& endingFields) {
    std::string t =
        R"({"character":[],"food":[],"guchi":[],"exit_event":[],"id":[],"notification":[],
        "system":[],"scenario_data":[],"ending":[{"id":7,)";
    // Each text key ends in a comma, so the fields passed in must not be empty and must not start
    // or end with a comma.
    for (const char* base : {"text_1", "text_2"})
        for (const char* s : {"_jp", "_cn", "_tw", "_kr", "_en"})
            t += std::string("\"") + base + s + "\":\"x\",";
    return t + endingFields + "}]}";
}

TEST(MasterDataRecords, FieldsReadByExactNameWithTheirTypes) {
    struct Case {
        const char* fields;
        const char* badField;  // null: the file is fine
    };
    // Names are matched with their case, and unknown keys are ignored. Values are not converted:
    // "0", 2.5, true and null are refused. 4294967298 is 2^32 + 2, which cut to 32 bits would pass
    // as an ordinary 2.
    const Case cases[] = {
        {R"("main_end":0,"bgm_id":2)", nullptr},
        {R"("main_end":0,"bgm_id":2,"Main_End":"ignored","extra":[1])", nullptr},
        {R"("bgm_id":2)", "main_end"},
        {R"("main_end":"0","bgm_id":2)", "main_end"},
        {R"("main_end":0,"bgm_id":2.5)", "bgm_id"},
        {R"("main_end":0,"bgm_id":true)", "bgm_id"},
        {R"("main_end":0,"bgm_id":4294967298)", "bgm_id"},
        {R"("main_end":0,"bgm_id":null)", "bgm_id"},
    };
    for (const Case& c : cases) {
        std::vector<ContentProblem> problems;
        const auto s = ParseStruct(EndingsFile(c.fields), problems);
        // A bad field still gives a result, so success has to be judged by the problem list as
        // well.
        ASSERT_TRUE(s) << c.fields;
        if (!c.badField) {
            // The message part is evaluated only when the check fails, so front() is not called on
            // an empty list.
            EXPECT_TRUE(problems.empty()) << c.fields << ": " << Describe(problems.front());
            ASSERT_EQ(s->ending.size(), 1u);
            const Entity::Ending e = s->ending[0];
            EXPECT_EQ(static_cast<int>(e.bgm_id), 2);
            continue;
        }
        // Exactly one problem: a field of the wrong type must not be reported as missing too. The
        // assert also guards the reads of problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.fields;
        EXPECT_EQ(problems[0].table, "ending");
        EXPECT_EQ(problems[0].id, "7");
        EXPECT_EQ(problems[0].field, c.badField);
    }
}

}  // namespace
