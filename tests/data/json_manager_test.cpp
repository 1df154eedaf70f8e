/*
 * Loads master data into JsonManager, from text or through resource files in a temporary folder,
 * and reads the tables back. The central rule is that a load replaces the tables as a whole or not
 * at all: the tests take a Snapshot, try a load that must fail, and compare. The same faulty texts
 * go to CheckContent, so that loader and checker agree on what is refused. Further tests cover
 * file order, texts that follow the current language, picture paths and the list of scenario
 * files.
 */
#include "data/json_manager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data/character_texture_provider.hpp"
#include "data/content_checker.hpp"
#include "data/json_path.hpp"
#include "data/master_data_fixtures.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "localize/language_test_env.hpp"

using namespace Yorrel::Json;
using Halvo::Localize::Language;
using Halvo::Localize::LocalizeManager;

namespace {

// Returns the keys in the order the table enumerates them, so comparing with a vector checks order
// as well as content. The pair's first member must not be const, since a vector of const elements
// does not compile; a std::map would not fit here.
template <class Map>
std::vector<typename Map::value_type::first_type> Keys(const Map& m) {
    std::vector<typename Map::value_type::first_type> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

// Everything a load can change, as text, to see that a failed load changed nothing.
std::string Snapshot(const JsonManager& m) {
    // Keys go in by table, in order. Characters, ids and system texts also add their English text,
    // because both scenarios can use the same key there and the key alone would hide a replaced
    // table. Two states with equal keys and equal English texts give the same string.
    std::ostringstream s;
    s << m.LoadedScenario() << '|';
    for (int k : Keys(m.Characters()))
        s << "c" << k << m.Characters().at(k).names.at(Language::En) << ',';
    for (int k : Keys(m.Endings())) s << "e" << k << ',';
    for (int k : Keys(m.Foods())) s << "f" << k << ',';
    for (const auto& [c, t] : m.Guchies())
        for (int g : Keys(t)) s << "g" << c << '/' << g << ',';
    for (const auto& [c, t] : m.ExitConversationEvents())
        for (int l : Keys(t)) s << "x" << c << '/' << l << ',';
    for (const auto& k : Keys(m.Ids()))
        s << "i" << k << m.Ids().at(k).values.at(Language::En) << ',';
    for (int k : Keys(m.Notifications())) s << "n" << k << ',';
    for (const auto& k : Keys(m.System()))
        s << "s" << k << m.System().at(k).messages.at(Language::En) << ',';
    for (const auto& k : Keys(m.Scenarios())) s << "d" << k << ',';
    return s.str();
}

// Points the engine's resource lookup at a folder of its own, so that LoadJson finds only the
// files a test has put there.
class JsonManagerTest : public oden_test::LanguageEnvTest {
protected:
    void SetUp() override {
        LanguageEnvTest::SetUp();
        // Many tests provoke errors on purpose. Quiet mode leaves LastError usable, which they
        // read afterwards.
        engine::Log::SetQuiet(true);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _root = std::filesystem::temp_directory_path() /
                ("oden_data_test_" + std::to_string(::getpid()));
        // PutFile opens its file with an ofstream, which does not create folders.
        std::filesystem::create_directories(_root / "Common/Data");
        // The roots are global to the engine, so the old ones are kept here and put back in
        // TearDown.
        _oldRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({_root});
    }
    void TearDown() override {
        engine::Resources::SetRoots(_oldRoots);
        std::filesystem::remove_all(_root);
        engine::Log::SetQuiet(false);
        LanguageEnvTest::TearDown();
    }
    // The name comes without extension, as in resource paths. The temporary stream closes at the
    // end of the statement, so the file is complete before a following LoadJson reads it.
    void PutFile(const std::string& resourceName, const std::string& text) {
        std::ofstream(_root / "Common/Data" / (resourceName + ".json"), std::ios::binary) << text;
    }

    std::filesystem::path _root;
    std::vector<std::filesystem::path> _oldRoots;
};

TEST_F(JsonManagerTest, TablesEnumerateInFileOrder) {
    JsonManager m;
    ASSERT_TRUE(m.LoadFromText(0, oden_test::ReadFixture("good.json"), "good.json"));
    // The fixture lists characters as 2, 1, 3 and foods as 3, 1, 2. A table sorted by id would
    // give 1, 2, 3 and fail.
    EXPECT_EQ(Keys(m.Characters()), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Keys(m.Foods()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Keys(m.Endings()), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(Keys(m.Guchies()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Keys(m.Guchies().at(1)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Keys(m.ExitConversationEvents().at(102)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Keys(m.System()).front(), "RETURN_TITLE_TEXT");
    EXPECT_EQ(Keys(m.System()).back(), "OYAJI_TAB_ED1_TEXT");
    EXPECT_EQ(m.Scenarios().at("0").bgm_id, 0);
    EXPECT_EQ(m.Guchies().at(1).at(3).pop_character_id, 2);
    EXPECT_EQ(m.Guchies().at(1).at(3).balloon_type, Entity::BalloonType::IMPORTANT);
    EXPECT_EQ(m.ExitConversationEvents().at(102).at(1).talk_type, Entity::TalkType::Oyaji);
    // The key is 1 but the record's own id stays 0, so code that needs the line number has to take
    // it from the key.
    EXPECT_EQ(m.ExitConversationEvents().at(102).at(1).id, 0)
        << "line numbers live only in the key";
}

TEST_F(JsonManagerTest, LoadingScenarioOneAfterZeroLeavesNothingOfZero) {
    PutFile("masterData", oden_test::ReadFixture("good.json"));
    PutFile("additionalData_1", oden_test::ReadFixture("good_scenario1.json"));
    JsonManager m;
    ASSERT_TRUE(m.LoadJson(0));
    const std::string zero = Snapshot(m);
    // Loads into the same manager, which still holds scenario 0. A table that was added to instead
    // of replaced would show below.
    ASSERT_TRUE(m.LoadJson(1));
    EXPECT_EQ(m.LoadedScenario(), 1);
    EXPECT_NE(Snapshot(m), zero);

    // Ids of scenario 0 from several tables in one set. This works because the other fixture
    // numbers its records differently, for example characters 11 to 13 and conversation 1102.
    std::set<int> zeroInts = {1, 2, 3, 9, 101, 102, 201};
    auto noneOfZero = [&](const std::vector<int>& keys, const char* table) {
        for (int k : keys) EXPECT_FALSE(zeroInts.count(k)) << table << " still has " << k;
    };
    noneOfZero(Keys(m.Characters()), "Characters");
    noneOfZero(Keys(m.Endings()), "Endings");
    noneOfZero(Keys(m.Foods()), "Foods");
    noneOfZero(Keys(m.Guchies()), "Guchies");
    noneOfZero(Keys(m.ExitConversationEvents()), "ExitConversationEvents");
    noneOfZero(Keys(m.Notifications()), "Notifications");
    EXPECT_EQ(Keys(m.Scenarios()), std::vector<std::string>{"1"});
    // Shared keys carry the new scenario's values.
    LocalizeManager::SetLanguage(Language::En);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with "s1 ".
    for (const auto& [k, rec] : m.System()) EXPECT_EQ(rec.message().rfind("s1 ", 0), 0u) << k;
    // The addresses contain the scenario number as a path part: good.json has /0/ at this point.
    for (const auto& [k, rec] : m.Ids()) EXPECT_NE(rec.value().find("/1/"), std::string::npos) << k;
}

// Each case starts with scenario 0 loaded and then tries a faulty text as scenario 1. The load
// must return false, leave the snapshot unchanged and log a message that leads to the fault.
TEST_F(JsonManagerTest, FailedLoadKeepsEveryTableAndNamesThePlace) {
    const std::string good = oden_test::ReadFixture("good.json");
    // Faults are put into the other scenario's file, so that any table it replaced would show.
    const std::string other = oden_test::ReadFixture("good_scenario1.json");
    auto mutated = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = nlohmann::json::parse(other);
        change(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string text;
        // Every part must occur in the logged message, in whatever order.
        std::vector<std::string> inMessage;
    };
    // Edits go by position and messages by id: character[0] is 12, character[1] is 11 and
    // character[2] is 13. In the last case complaint 13/2 gets need_guchi_id 2 and so waits for
    // itself, which is why it can never come.
    const Case cases[] = {
        {"not JSON", "{\"character\": [", {"bad.json", "not valid JSON"}},
        {"not an object", "[1,2]", {"bad.json", "object"}},
        {"missing table",
         mutated([](auto& j) { j.erase("notification"); }),
         {"bad.json", "\"notification\"", "missing"}},
        {"wrong type",
         mutated([](auto& j) { j["food"][1]["sell_price"] = "10"; }),
         {"bad.json", "table \"food\"", "id 21", "key \"sell_price\""}},
        {"missing key",
         mutated([](auto& j) { j["guchi"][0]["guchi"][1].erase("pop_lv3_flag"); }),
         {"table \"guchi\"", "id 11/2", "key \"pop_lv3_flag\"", "missing"}},
        {"missing text language",
         mutated([](auto& j) { j["character"][1].erase("profile_tw"); }),
         {"table \"character\"", "id 11", "key \"profile_tw\""}},
        // A duplicate late in the file must not leave the earlier tables replaced.
        {"duplicate in a late table",
         mutated([](auto& j) { j["system"].push_back(j["system"][0]); }),
         {"table \"system\"", "id RETURN_TITLE_TEXT", "duplicate"}},
        {"duplicate inner key",
         mutated([](auto& j) { j["exit_event"][0]["exit_event"][2]["id"] = 1; }),
         {"table \"exit_event\"", "id 1102/1", "duplicate"}},
        // Faults only the content checker sees: the loader applies the same rules.
        {"dangling food",
         mutated([](auto& j) {
             // The JSON library turns the brace list into an array of two ids. The message has to
             // name 99, the food that does not exist.
             j["character"][0]["favorite_food_ids"] = {23, 99};
         }),
         {"table \"character\"", "id 12", "key \"favorite_food_ids\"", "food 99"}},
        {"dangling character",
         mutated([](auto& j) { j["character"][1]["ng_chara_ids"] = {42}; }),
         {"table \"character\"", "id 11", "key \"ng_chara_ids\"", "character 42"}},
        {"dangling ending",
         mutated([](auto& j) { j["character"][2]["ending_id"] = 77; }),
         {"table \"character\"", "id 13", "key \"ending_id\"", "ending 77"}},
        {"complaint that cannot be reached",
         mutated([](auto& j) { j["guchi"][2]["guchi"][1]["need_guchi_id"] = 2; }),
         {"table \"guchi\"", "id 13/2", "key \"need_guchi_id\"", "can never come"}},
    };
    {
        // An empty edit takes the text through the same parse and dump as the cases. If this
        // loads, a refusal below comes from the edit and not from the base.
        JsonManager m;
        ASSERT_TRUE(m.LoadFromText(1, mutated([](auto&) {}), "other.json"))
            << "the base of the faults loads";
    }
    for (const Case& c : cases) {
        JsonManager m;
        ASSERT_TRUE(m.LoadFromText(0, good, "good.json"));
        const std::string before = Snapshot(m);
        EXPECT_FALSE(m.LoadFromText(1, c.text, "bad.json")) << c.what;
        EXPECT_EQ(Snapshot(m), before) << c.what;
        // Read before CheckContent runs below, so that it is the message of the failed load.
        const std::string error = engine::Log::LastError();
        for (const std::string& part : c.inMessage)
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
        // The log entry may say more than LoadError, but it must contain that reason word for
        // word.
        EXPECT_NE(error.find(m.LoadError()), std::string::npos)
            << c.what << ": the reason is kept for the error screen";
        EXPECT_FALSE(CheckContent(c.text, 1, "bad.json").empty())
            << c.what << ": and data check finds it too";
    }
}

TEST_F(JsonManagerTest, RefusedScenarioOrMissingFileKeepsTables) {
    PutFile("masterData", oden_test::ReadFixture("good.json"));
    JsonManager m;
    ASSERT_TRUE(m.LoadJson(0));
    const std::string before = Snapshot(m);
    EXPECT_FALSE(m.LoadJson(1));  // additionalData_1 is not there
    // The message gives the resource path, which has no extension.
    EXPECT_NE(engine::Log::LastError().find("Common/Data/additionalData_1"), std::string::npos);
    // There are two scenarios, 0 and 1, so 2 and -1 lie just outside on either side.
    EXPECT_FALSE(m.LoadJson(2));
    EXPECT_FALSE(m.LoadJson(-1));
    // One comparison covers the three refused loads, since each of them would have had to leave
    // the tables alone.
    EXPECT_EQ(Snapshot(m), before);
}

TEST_F(JsonManagerTest, SwitchingLanguageChangesEveryAccessorWithoutReloading) {
    JsonManager m;
    ASSERT_TRUE(m.LoadFromText(0, oden_test::ReadFixture("good.json"), "good.json"));
    // The records are fetched once, before the language changes. The test passes only if an
    // accessor picks its text at the time of the call.
    const auto& c = m.Characters().at(1);
    const auto& e = m.Endings().at(1);
    const auto& f = m.Foods().at(1);
    const auto& g = m.Guchies().at(1).at(1);
    const auto& x = m.ExitConversationEvents().at(102).at(0);
    const std::vector<std::pair<std::string, std::function<std::string()>>> accessors = {
        {"name profile 1", [&] { return c.name() + " " + c.profile(); }},
        {"appear_text 1", [&] { return c.appear_text(); }},
        {"check_text 1", [&] { return c.check_text(); }},
        {"advise_text 1", [&] { return c.advise_text(); }},
        {"advise_oyaji_text 1", [&] { return c.advise_oyaji_text(); }},
        {"ending 1 first", [&] { return e.text_1(); }},
        {"ending 1 second", [&] { return e.text_2(); }},
        {"food 1", [&] { return f.name(); }},
        {"food detail 1", [&] { return f.detail(); }},
        {"balloon 1/1", [&] { return g.balloon_text(); }},
        {"title 1/1", [&] { return g.guchi_title(); }},
        {"detail 1/1", [&] { return g.guchi_detail(); }},
        {"comment 1/1", [&] { return g.diary_comment(); }},
        {"talk 102/0", [&] { return x.talk(); }},
        {"notice 1", [&] { return m.Notifications().at(1).message(); }},
        {"opening_text", [&] { return m.System().at("OPENING_TEXT").message(); }},
    };
    for (Language l : Halvo::Localize::kAllLanguages) {
        LocalizeManager::SetLanguage(l);
        // Fixture texts end in their language, as in "name 1 kr". LanguageSuffix gives "_kr",
        // substr(1) drops the underscore, and the space in front makes " kr".
        const std::string suffix =
            " " + std::string(Yorrel::Json::Entity::LanguageSuffix(l)).substr(1);
        for (const auto& [what, read] : accessors) {
            const std::string got = read();
            // The length is compared first: for a shorter text the subtraction would wrap round
            // and compare would throw.
            EXPECT_TRUE(got.size() >= suffix.size() &&
                        got.compare(got.size() - suffix.size(), suffix.size(), suffix) == 0)
                << what << " in " << Halvo::Localize::LanguageName(l) << ": " << got;
        }
        // Stays inside the loop because this address must read the same in each language.
        EXPECT_EQ(m.Ids().at("STORE_URL_ANDROID").value(),
                  "https://links.oden-stall.jp/0/store_url_android");
    }
    LocalizeManager::SetLanguage(Language::Kr);
    EXPECT_EQ(c.name(), "name 1 kr");
    EXPECT_EQ(m.Characters().at(3).advise_text(), "") << "no fallback to another language";
}

TEST_F(JsonManagerTest, CharacterPicturePaths) {
    JsonManager m;
    ASSERT_TRUE(m.LoadFromText(0, oden_test::ReadFixture("good.json"), "good.json"));
    using P = CharacterTextureProvider;
    // Levels count from 1, and level 4 gives the picture ending in _04. Levels 5 and 0, tried
    // further down, fall outside and give an empty path.
    EXPECT_EQ(P::GetCharacterDefault(m, 1, 4), "Common/Textures/chara/ch1_04");
    EXPECT_EQ(P::GetCharacterDefault(m, 2, 1), "Common/Textures/chara/ch2_01");
    EXPECT_EQ(P::GetCharacterBg(m, 3, 2), "Common/Textures/chara/bg3_02");
    EXPECT_EQ(P::GetCharacterIcon(m, 2), "Common/Textures/chara/icon2");
    EXPECT_EQ(P::GetCharacterCell(m, 3), "Common/Textures/chara/cell3");
    // Id -1 is no character in the tables, yet it has a picture of its own. An unknown id such as
    // 77 gives an empty path for the icon.
    EXPECT_EQ(P::GetCharacterCell(m, -1), "Common/Textures/chara/ch5_00");
    // Bad data or a bad caller gets an empty path and a message, not a crash.
    EXPECT_EQ(P::GetCharacterDefault(m, 1, 5), "");
    EXPECT_NE(engine::Log::LastError().find("level 5"), std::string::npos);
    EXPECT_EQ(P::GetCharacterBg(m, 1, 0), "");
    EXPECT_EQ(P::GetCharacterIcon(m, 77), "");
    EXPECT_NE(engine::Log::LastError().find("77"), std::string::npos);
}

TEST(JsonPath, ScenarioFilesAndResourcePaths) {
    // The position in the list is the scenario number: masterData belongs to 0 and
    // additionalData_1 to 1, the same files that LoadJson reads for them.
    EXPECT_EQ(JsonPath::GetAllDataFullPath(),
              (std::vector<std::string>{"Assets/Resources/Common/Data/masterData.json",
                                        "Assets/Resources/Common/Data/additionalData_1.json"}));
    EXPECT_EQ(JsonPath::GetAllDataResourcesPath(),
              (std::vector<std::string>{"Common/Data/masterData", "Common/Data/additionalData_1"}));
    EXPECT_EQ(JsonPath::GetScenarioCount(), 2);
    // The cut is at the first dot of the file name, not the last, so "a.b.json" becomes "a".
    EXPECT_EQ(JsonPath::ConvertResourcesPath("Assets/Resources/Common/a.b.json"), "Common/a");
    // Only the part up to the first Resources folder is removed; a second one stays in the path.
    EXPECT_EQ(JsonPath::ConvertResourcesPath("X/Resources/Resources/c.txt"), "Resources/c");
}

}  // namespace
