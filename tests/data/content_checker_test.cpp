/*
 * Feeds master data as text to CheckContent and compares the problems it returns, mostly by table,
 * id and field. The good fixtures must give no problem, the seeded fixture exactly the listed
 * places, and small JSON edits of the good fixture at least the place each edit should hit.
 * Wording is matched only in the number range test. A last test covers how a file name gives the
 * scenario number.
 */
#include "data/content_checker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "data/master_data_fixtures.hpp"

using Yorrel::Json::CheckContent;
using Yorrel::Json::ContentProblem;
using Yorrel::Json::Describe;

namespace {

using Place = std::tuple<std::string, std::string, std::string>;  // table, id, field

// A set drops the order of the problems and merges two reports of the same place, so tests built
// on it cannot tell one report from two. File and message are left out as well.
std::set<Place> Places(const std::vector<ContentProblem>& problems) {
    std::set<Place> out;
    for (const auto& p : problems) out.insert({p.table, p.id, p.field});
    return out;
}

std::string List(const std::vector<ContentProblem>& problems) {
    std::string s;
    for (const auto& p : problems) s += Describe(p) + "\n";
    return s;
}

// The scenario number has to match the scenario stored in the text: the same good.json checked as
// scenario 1 is a fault in WholeFileFaults.
TEST(ContentChecker, GoodFilesPass) {
    auto p0 = CheckContent(oden_test::ReadFixture("good.json"), 0, "good.json");
    EXPECT_TRUE(p0.empty()) << List(p0);
    auto p1 = CheckContent(oden_test::ReadFixture("good_scenario1.json"), 1, "good_scenario1.json");
    EXPECT_TRUE(p1.empty()) << List(p1);
}

TEST(ContentChecker, ListsEverySeededFaultAtItsPlace) {
    const auto problems =
        CheckContent(oden_test::ReadFixture("seeded_faults.json"), 0, "seeded_faults.json");
    // CheckContent gets text, not a path, so the name passed in is the only source for this field.
    for (const auto& p : problems) EXPECT_EQ(p.file, "seeded_faults.json");
    // The id tells how deep a place lies. "3/2" is complaint 2 inside group 3, while a plain "3"
    // is the group as a whole. "#0" gives the position of a record whose own id cannot be used. An
    // empty field means the record itself is what the report is about, such as a system key. A
    // fault added to the fixture needs its place here, or the second loop below fails.
    const std::set<Place> expected = {
        // keys missing or of the wrong type
        {"character", "2", "list_order_no"},
        {"character", "3", "advise_revisit_flag"},
        {"character", "3", "list_order_no"},
        {"notification", "#0", "id"},
        // ids twice
        {"food", "2", "id"},
        {"guchi", "1/3", "id"},
        // references
        {"character", "1", "favorite_food_ids"},
        {"character", "1", "ng_chara_ids"},
        {"character", "2", "ending_flag_character_id"},
        {"character", "3", "ending_id"},
        {"character", "2", "ending_id"},  // the scenario's last ending
        {"guchi", "1/2", "need_guchi_id"},
        {"guchi", "2/3", "pop_character_id"},
        {"guchi", "3/3", "need_guchi_id"},  // 3/3 and 3/4 need each other
        {"guchi", "3/4", "need_guchi_id"},
        // farewell conversations
        {"exit_event", "109", "id"},
        {"exit_event", "201/2", "id"},
        {"exit_event", "102/1", "talk_type"},
        {"exit_event", "301/0", "feel_lv"},
        // complaint flags and the draw per level
        {"guchi", "3/2", "pop_lv1_flag"},
        {"guchi", "3", "pop_lv4_flag"},
        {"guchi", "1/1", "balloon_type"},
        {"guchi", "2/1", "guchi_type"},
        // pictures
        {"character", "2", "image_default"},
        {"character", "1", "image_bg"},
        // texts
        {"character", "1", "name_kr"},
        {"character", "3", "advise_text_tw"},
        {"character", "3", "advise_text_kr"},
        {"character", "3", "advise_text_en"},
        {"guchi", "1/3", "diary_comment_tw"},
        // keys the game reads
        {"system", "OPENING_TEXT", ""},
        {"system", "CHECK_PRE_TEXT", "message_en"},
        {"system", "OYAJI_TAB_ED2_TEXT", ""},
        {"id", "PRIVACY_POLICY_URL", ""},
        // scenario and music
        {"scenario_data", "0", "id"},
        {"scenario_data", "1", "bgm_id"},
        {"ending", "1", "bgm_id"},
    };
    // The sets are compared in both directions by hand, so that a failure names the single place
    // that is missing or extra.
    const std::set<Place> found = Places(problems);
    for (const Place& p : expected)
        EXPECT_TRUE(found.count(p))
            << "not reported: " << std::get<0>(p) << " " << std::get<1>(p) << " " << std::get<2>(p);
    // Runs over the problems instead of the set, because Describe needs the whole problem with its
    // message.
    for (const auto& p : problems)
        EXPECT_TRUE(expected.count({p.table, p.id, p.field})) << "unexpected: " << Describe(p);
}

TEST(ContentChecker, WholeFileFaults) {
    const std::string good = oden_test::ReadFixture("good.json");
    // Parses the good text anew on each call, so one case's edit never reaches the next.
    auto mutated = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string text;
        int scenario;
        // Only this place has to be among the problems. An edit may bring further reports with it,
        // and those do not fail the case.
        Place place;
    };
    // Text that is not JSON has no table to name, hence the empty place. The edits address records
    // by position: guchi[2] is the group of character 3. Renaming it to 4 gives complaints without
    // a character, reported at 4, and erasing it leaves character 3 without complaints, reported
    // at 3.
    const Case cases[] = {
        {"not JSON", "{\"character\": [1,", 0, {"", "", ""}},
        {"no endings",
         mutated([](auto& j) {
             j["ending"] = nlohmann::json::array();
             // An ending_id left behind would name an ending that is gone, and the case is about
             // the empty table.
             for (auto& c : j["character"]) c.erase("ending_id");
         }),
         0,
         {"ending", "", ""}},
        {"array missing",
         mutated([](auto& j) { j.erase("scenario_data"); }),
         0,
         {"scenario_data", "", ""}},
        {"wrong scenario", good, 1, {"scenario_data", "1", "id"}},
        {"complaints of no character",
         mutated([](auto& j) { j["guchi"][2]["id"] = 4; }),
         0,
         {"guchi", "4", "id"}},
        {"character without complaints",
         mutated([](auto& j) { j["guchi"].erase(2); }),
         0,
         {"guchi", "3", ""}},
        {"empty conversation",
         mutated([](auto& j) { j["exit_event"][1]["exit_event"] = nlohmann::json::array(); }),
         0,
         {"exit_event", "201", "exit_event"}},
    };
    for (const Case& c : cases) {
        const auto problems = CheckContent(c.text, c.scenario, "f.json");
        EXPECT_TRUE(Places(problems).count(c.place)) << c.what << ":\n" << List(problems);
    }
}

TEST(ContentChecker, NumbersOutsideWhatTheGameComputesWithAreRefused) {
    const std::string good = oden_test::ReadFixture("good.json");
    auto mutated = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        std::string text;
        Place place;
    };
    // Positions are not ids here: food[0] has id 3. Where the edit changes the id itself, the
    // report carries the new id, so food 0 and character 10000 are expected. For the farewell key,
    // character times 100 plus complaint gives 200 both for 1/100 and for 2/0.
    const Case cases[] = {
        {mutated([](auto& j) { j["food"][0]["sell_price"] = 1'000'000'000; }),
         {"food", "3", "sell_price"}},
        {mutated([](auto& j) { j["food"][0]["cost_price"] = -1; }), {"food", "3", "cost_price"}},
        {mutated([](auto& j) { j["food"][0]["cost_price"] = 1'000'001; }),
         {"food", "3", "cost_price"}},
        {mutated([](auto& j) { j["food"][0]["release_conditions"] = -5; }),
         {"food", "3", "release_conditions"}},
        {mutated([](auto& j) { j["food"][0]["id"] = 0; }), {"food", "0", "id"}},
        {mutated([](auto& j) { j["character"][0]["id"] = 10000; }), {"character", "10000", "id"}},
        // Complaint 100 of character 1 would share its farewell key with complaint 0 of
        // character 2.
        {mutated([](auto& j) { j["guchi"][0]["guchi"][0]["id"] = 100; }), {"guchi", "1/100", "id"}},
        {mutated([](auto& j) { j["guchi"][0]["guchi"][0]["id"] = 2147483647; }),
         {"guchi", "1/2147483647", "id"}},
    };
    for (const Case& c : cases) {
        const auto problems = CheckContent(c.text, 0, "f.json");
        bool found = false;
        // Place and wording must match in the same problem. A changed id can be reported at the
        // same place for another reason, such as a broken reference, and that must not count as
        // the range check.
        for (const auto& p : problems)
            found |= Place{p.table, p.id, p.field} == c.place &&
                     p.message.find("range the game can compute with") != std::string::npos;
        EXPECT_TRUE(found) << std::get<0>(c.place) << " " << std::get<1>(c.place) << " "
                           << std::get<2>(c.place) << ":\n"
                           << List(problems);
    }
    // A weight the game adds to a count: outside its three values it is refused too.
    const auto heavy =
        CheckContent(mutated([](auto& j) { j["guchi"][0]["guchi"][0]["guchi_type"] = 2147483647; }),
                     0, "f.json");
    // Only the place is compared here, not the range wording that the cases above ask for.
    EXPECT_TRUE(Places(heavy).count({"guchi", "1/1", "guchi_type"})) << List(heavy);
}

// Only the last part of the path counts, and it has to begin with additionalData_ for its number
// to be used. The other names tried here, including one with a prefix before additionalData_1,
// give 0.
TEST(ContentChecker, ScenarioOfAFileComesFromItsName) {
    EXPECT_EQ(Yorrel::Json::ScenarioIdForFile("assets/Resources/Common/Data/additionalData_1.json"),
              1);
    EXPECT_EQ(Yorrel::Json::ScenarioIdForFile("additionalData_1.json"), 1);
    EXPECT_EQ(Yorrel::Json::ScenarioIdForFile("assets/Resources/Common/Data/masterData.json"), 0);
    EXPECT_EQ(Yorrel::Json::ScenarioIdForFile("my_additionalData_1.json"), 0);
}

}  // namespace
