// A new player's first minutes, through the screens only: the splash and the opening
// story, the title, the stall with its help, the starting stock; then a second start of
// the app, which goes straight to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/autoplayer.hpp"
#include "cli/headless_game.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "save/save_key.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Cli {
namespace {
using engine::World;

class AppFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Resources::SetRoots({std::filesystem::path(ODEN_BINARY_DIR) / "assets/Resources",
                                     std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"});
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        engine::Random::Shared().Seed(5);
        engine::DeviceClock::Set(639'036'000'000'000'000LL);
    }
    void TearDown() override {
        Quit();
        engine::DeviceClock::UseRealClock();
        engine::KvStore::SetShared(nullptr);
        engine::Log::SetQuiet(false);
    }
    /// The app as `oden` starts it: every scene registered, the first one loaded.
    void Launch() {
        game = std::make_unique<HeadlessGame>();
        ASSERT_TRUE(game->Launch());
    }
    /// Quitting saves; the next launch is a new process.
    void Quit() { game.reset(); }
    void Step() { game->Step(); }
    /// Frames until `done` holds, at most `seconds` of them; whether it came.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 45; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static bool InScene(const char* name) { return World::Get().GetScene(name) != nullptr; }
    static bool Shows(const char* name) { return World::Get().Find(name) != nullptr; }
    /// Taps the named object a second after it is on screen, as a player would.
    void Tap(const char* name) {
        ASSERT_TRUE(StepUntil([&] { return Shows(name); }, 10)) << name << " never showed";
        for (int i = 0; i < 45; ++i) Step();
        ASSERT_TRUE(Shows(name)) << name;
        engine::Input::InjectTap(World::Get().Find(name)->WorldPosition());
        Step();
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(AppFlowTest, FirstLaunchOpeningTitleStallHelpAndStockThenASecondStart) {
    Launch();
    ASSERT_TRUE(InScene("Splash") || StepUntil([] { return InScene("Splash"); }, 1));

    // The first launch tells the opening story over the splash, then goes to the title.
    ASSERT_TRUE(StepUntil([] { return Shows("EndingCanvas"); }, 10)) << "no opening story";
    Tap("ReturnButton");
    ASSERT_TRUE(StepUntil([] { return InScene("Title"); }, 10));
    EXPECT_FALSE(Shows("EndingCanvas"));

    Tap("MainButton");
    ASSERT_TRUE(StepUntil([] { return InScene("Main"); }, 10));
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->ServedFoodIds.empty()) << "the stock comes with closing the help";

    Tap("HelpCloseButton");
    ASSERT_TRUE(StepUntil([&] { return !save->ServedFoodIds.empty(); }, 5));
    EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3}));
    EXPECT_GT(save->ServedFoodsAvailableTime, 10790.0f);
    // A guest takes a seat within the first quarter of a minute.
    EXPECT_TRUE(StepUntil([&] { return save->SeatGuestIds != std::vector<int>{-1, -1, -1}; }, 15));

    Quit();
    Launch();
    // Known now: no opening, straight to the title, and the stall as it was left.
    ASSERT_TRUE(StepUntil([] { return InScene("Title"); }, 10));
    EXPECT_FALSE(Shows("EndingCanvas"));
    // From the second visit on the house ad may open over the title: closed as a player would.
    for (int i = 0; i < 90; ++i) Step();
    if (Shows("HouseAdCloseButton")) Tap("HouseAdCloseButton");
    Tap("MainButton");
    ASSERT_TRUE(StepUntil([] { return InScene("Main"); }, 10));
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(Shows("HelpCanvas")) << "the help is for the first visit only";
    EXPECT_EQ(SaveData::SaveManager::Instance()->ServedFoodIds, (std::vector<int>{1, 2, 3}));
}

TEST_F(AppFlowTest, ChoosingTheOtherStoryEntersItsStallWithItsOwnStockAndNoHelp) {
    // A first evening in the main story, to the end of its help.
    Launch();
    ASSERT_TRUE(StepUntil([] { return Shows("EndingCanvas"); }, 10));
    Tap("ReturnButton");
    Tap("MainButton");
    Tap("HelpCloseButton");
    Quit();

    Launch();
    ASSERT_TRUE(StepUntil([] { return InScene("Title"); }, 10));
    for (int i = 0; i < 90; ++i) Step();
    if (Shows("HouseAdCloseButton")) Tap("HouseAdCloseButton");
    Tap("SelectScenarioButton");
    ASSERT_TRUE(StepUntil([] { return Shows("SelectScenarioCanvas"); }, 3));
    for (int i = 0; i < 10; ++i) Step();
    // The badge marks the story being played.
    auto badgeShown = [](const char* button) {
        const engine::Object* b = World::Get().Find(button);
        const engine::Object* badge = b ? b->Find("PlayingBadge") : nullptr;
        return badge && badge->ActiveInHierarchy();
    };
    EXPECT_TRUE(badgeShown("Scenario0"));
    EXPECT_FALSE(badgeShown("Scenario1"));

    Tap("Scenario1");
    ASSERT_TRUE(StepUntil([] { return InScene("Main"); }, 10));
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    EXPECT_EQ(save->PlayingScenarioId, 1);
    // A story entered after the first one starts with a full pot and no help.
    ASSERT_TRUE(StepUntil([&] { return !save->ServedFoodIds.empty(); }, 2));
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FALSE(Shows("HelpCanvas"));
    EXPECT_GT(save->ServedFoodsAvailableTime, 10790.0f);
}

TEST_F(AppFlowTest, AFreshInstallPlaysToTheFirstEndingAndBackToTheStall) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "hours of play are too slow under the sanitizers; the sim tests take these paths there";
#endif
    Launch();
    ASSERT_TRUE(StepUntil([] { return Shows("EndingCanvas"); }, 10));
    Tap("ReturnButton");
    Tap("MainButton");
    Tap("HelpCloseButton");
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();

    // A steady player taps balloons, popups and events; the test buys the first new food.
    Autoplayer player(2.0);
    double now = 0;
    auto play = [&](const std::function<bool()>& until, double hours) {
        for (double end = now + hours * 3600; now < end; now += 1.0 / 45) {
            if (until()) return true;
            player.Act(now);
            Step();
        }
        return until();
    };
    auto released = [&](int food) {
        return std::find(save->ReleasedFoodIds.begin(), save->ReleasedFoodIds.end(), food) !=
               save->ReleasedFoodIds.end();
    };
    ASSERT_TRUE(play([&] { return released(4); }, 1.0))
        << "chikuwa is released within the first hour";
    // Its discovery popup comes at the next quiet moment; the player closes it first.
    play([] { return false; }, 20.0 / 3600);
    ASSERT_TRUE(play([] { return !Shows("PopupCloseButton") && !Shows("TapArea"); }, 0.05));
    Tap("MenuPurchase");
    Tap("FoodButton04");
    Tap("PurchaseButton");
    EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(save->ServedFoodsAvailableTime, 10790.0f);

    ASSERT_TRUE(play([&] { return player.EndingsShown() >= 1; }, 5.0))
        << "no ending within five hours";
    ASSERT_TRUE(play([] { return !Shows("EndingCanvas"); }, 0.05));
    EXPECT_TRUE(InScene("Main"));
    int shown = 0;
    for (const auto& [id, g] : save->Guests)
        if (g.isEventShown) ++shown;
    EXPECT_EQ(shown, 1);
    // The stall goes on after the story.
    EXPECT_TRUE(play([&] { return save->SeatGuestIds != std::vector<int>{-1, -1, -1}; }, 0.05));
}

TEST_F(AppFlowTest, MasterDataThatCannotBeUsedShowsTheErrorScreenAndSavesNothing) {
    namespace fs = std::filesystem;
    // A player who has played: the splash would go straight to the title.
    auto& store = engine::KvStore::Shared();
    store.SetInt(SaveData::SaveKey::PREF_KEY_SAVE_COMMON_VERSION, 1);
    for (const char* key :
         {SaveData::SaveKey::PREF_KEY_IS_FIRST_LAUNCH, SaveData::SaveKey::PREF_KEY_IS_REVEW})
        store.SetString(key, "True");
    for (const char* key : {SaveData::SaveKey::PREF_KEY_IS_BGM, SaveData::SaveKey::PREF_KEY_IS_SE,
                            SaveData::SaveKey::PREF_KEY_IS_NOTIFICATION})
        store.SetString(key, "False");
    store.SetInt(SaveData::SaveKey::PREF_KEY_REVIEW_COUNT, 0);
    store.SetInt(SaveData::SaveKey::PREF_KEY_PLAYING_SCENARIO_ID, 0);
    store.SetInt("LANGUAGE_SETTING", 4);
    store.SetInt(std::string(SaveData::SaveKey::PREF_KEY_SAVE_SCENARIO_VERSION) + "_0", 1);
    store.SetString(std::string(SaveData::SaveKey::PREF_KEY_IS_SAVE_INITED) + "_0", "True");
    store.SetInt(std::string(SaveData::SaveKey::PREF_KEY_MONEY) + "_0", 4321);
    store.Flush();
    auto contents = [&] {
        std::map<std::string, std::string> out;
        for (const std::string& k : store.Keys())
            out[k] = store.GetString(k) + "|" + std::to_string(store.GetInt(k));
        return out;
    };
    const auto before = contents();

    // A food id that is not there: `oden data check` refuses it, and so does the game.
    const fs::path root =
        fs::temp_directory_path() / ("oden_flow_broken_" + std::to_string(::getpid()));
    fs::create_directories(root / "Common/Data");
    {
        std::ifstream in(fs::path(ODEN_SOURCE_DIR) /
                         "assets/Resources/Common/Data/masterData.json");
        nlohmann::json data = nlohmann::json::parse(in);
        data["character"][0]["favorite_food_ids"].push_back(999);
        std::ofstream(root / "Common/Data/masterData.json") << data.dump();
    }
    auto roots = engine::Resources::Roots();
    roots.insert(roots.begin(), root);
    engine::Resources::SetRoots(roots);

    Launch();
    ASSERT_TRUE(StepUntil([] { return InScene("DataError"); }, 2)) << "no error screen";
    for (int i = 0; i < 5 * 45; ++i) Step();
    EXPECT_TRUE(InScene("DataError")) << "and it stays: no title, no stall";
    EXPECT_FALSE(InScene("Title"));
    const engine::Object* message = World::Get().Find("Message");
    ASSERT_NE(message, nullptr);
    const std::string text = message->GetComponent<engine::Text>()->text;
    for (const char* part :
         {"Common/Data/masterData", "table \"character\"", "key \"favorite_food_ids\"", "food 999"})
        EXPECT_NE(text.find(part), std::string::npos) << text;
    ASSERT_TRUE(Shows("QuitButton"));
    engine::Input::InjectTap(World::Get().Find("QuitButton")->WorldPosition());
    Step();
    EXPECT_TRUE(game->Engine().IsQuitting()) << "Quit ends the app";
    Quit();
    EXPECT_EQ(contents(), before) << "nothing saved over the store, on the way or on quitting";
    fs::remove_all(root);
}

}  // namespace
}  // namespace Yorrel::Cli
