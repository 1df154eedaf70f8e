/*
 * Drives SaveManager against the shared key-value store: defaults, round trips, auto-saving, keys
 * per scenario, damaged values and stopped saving. The fixture builds the manager and the master
 * data, then loads the common block, the master data and the scenario block, and its tests start
 * from there. They change fields, save, sometimes alter the store behind the manager's back, then
 * load again and compare. KvStore::Shared() is where both sides meet, so a test that swaps in a
 * store on a file sets the shared one back to null at its end.
 */
#include "save/save_manager.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/json_manager.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/observable.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/world.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_key.hpp"
#include "support/game_fixture.hpp"

using namespace Yorrel;
using namespace Yorrel::SaveData;
using engine::KvStore;

namespace {
class SaveManagerTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The save and the master data as the start-up loader leaves them, the save
        // driven by a clock of the test's own.
        {
            engine::World::BuildScope scope;
            engine::Object& services = engine::Object::Create("Services");
            services.AddComponent<SaveManager>().autoSaveClock = &clock;
            services.AddComponent<Json::JsonManager>();
        }
        save = SaveManager::Instance();
        json = Json::JsonManager::Instance();
        // The order matters: the common block gives PlayingScenarioId, which picks the master
        // data, and the scenario block needs that data for its released foods and its complaint
        // table per character.
        save->LoadCommonData();
        ASSERT_TRUE(json->LoadJson(save->PlayingScenarioId));
        save->LoadScenarioData(save->PlayingScenarioId);
    }
    // A value set here is the time passed since the last one, not a time of day; the manager adds
    // the values up towards its next auto-save.
    engine::ReactiveProperty<float> clock{0.0f};
    std::vector<std::string> KeysEndingWith(const std::string& suffix) {
        std::vector<std::string> out;
        // The size test comes first because the subtraction would wrap round for a key shorter
        // than the suffix. "_0" picks PREF_KEY_MONEY_0 and leaves PREF_KEY_MONEY_1.
        for (auto& k : KvStore::Shared().Keys())
            if (k.size() >= suffix.size() &&
                k.compare(k.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(k);
        return out;
    }
    SaveManager* save = nullptr;
    Json::JsonManager* json = nullptr;
};
}  // namespace

TEST_F(SaveManagerTest, FreshInstallDefaults) {
    EXPECT_EQ(save->PlayingScenarioId, 0);
    EXPECT_FALSE(save->IsFirstLaunched);
    EXPECT_FALSE(save->SystemMenu.isBgmDisabled);
    EXPECT_FALSE(save->SystemMenu.isSeDisabled);
    EXPECT_FALSE(save->SystemMenu.isNotificationDisabled);
    EXPECT_TRUE(save->IsReview);
    EXPECT_EQ(save->ReviewCount, 0);
    EXPECT_EQ(save->Money, 0);
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(save->ServedFoodIds.empty());
    EXPECT_EQ(save->ServedFoodsAvailableTime, 0.0f);
    EXPECT_FALSE(save->IsSaveInited);
    // Built by walking Foods() in its own order, so the comparison fixes the order of
    // ReleasedFoodIds as well as its content.
    std::vector<int> free;
    for (const auto& [id, food] : json->Foods())
        if (food.release_conditions <= 0) free.push_back(id);
    EXPECT_EQ(save->ReleasedFoodIds, free);
    // A search with rfind from position 0 can only match at the start, so a result of 0 means the
    // key begins with the prefix.
    for (const auto& k : KvStore::Shared().Keys())
        EXPECT_NE(k.rfind("PREF_KEY", 0), 0u) << "a fresh block lives only in memory: " << k;

    // Loading alone leaves the pot empty and both flags false; FirstLaunch is the separate step
    // that stocks foods 1 to 3 and sets the flags.
    save->FirstLaunch();
    EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(save->ServedFoodsAvailableTime, 10800.0f);
    EXPECT_TRUE(save->IsSaveInited && save->IsFirstLaunched);
}

TEST_F(SaveManagerTest, EverythingComesBackAfterASave) {
    save->FirstLaunch();
    save->Money = 1234;
    save->SeatGuestIds = {2, -1, 5};
    save->Guests.Add(2, {.catchedCount = 77, .isRead = true});
    // Guchies maps a character id to a table of complaint ids, so character 2 needs its table
    // before Find(2) can be followed to add complaint 4.
    save->Guchies.Add(2, {});
    save->Guchies.Find(2)->Add(4, {.catchedCount = 3, .isRead = false, .isReadOnDiary = true});
    // Above the 32-bit limit of 2147483647, so the sum survives only if it is kept in 64 bits from
    // save to load.
    save->PlayTimeSum = 9'000'000'000LL;
    save->IsGameClear = true;
    save->SystemMenu.isSeDisabled = true;
    save->ReviewCount = 3;
    save->Save(false);

    // Overwritten in memory so that the 1234 and guest 2 found below can only have come from the
    // store.
    save->Money = 0;
    save->Guests = {};
    save->LoadCommonData();
    save->LoadScenarioData(0);
    EXPECT_EQ(save->Money, 1234);
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{2, -1, 5}));
    ASSERT_NE(save->Guests.Find(2), nullptr);
    EXPECT_EQ(save->Guests.Find(2)->catchedCount, 77);
    ASSERT_NE(save->Guchies.Find(2), nullptr);
    ASSERT_NE(save->Guchies.Find(2)->Find(4), nullptr);
    EXPECT_EQ(save->Guchies.Find(2)->Find(4)->catchedCount, 3);
    EXPECT_EQ(save->PlayTimeSum, 9'000'000'000LL);
    EXPECT_TRUE(save->IsGameClear);
    EXPECT_TRUE(save->SystemMenu.isSeDisabled);
    EXPECT_EQ(save->ReviewCount, 3);
    EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3}));
    // After loading, every character of the master data has a complaint table.
    EXPECT_EQ(save->Guchies.size(), json->Characters().size());
    EXPECT_TRUE(save->LoadErrors().empty());
}

TEST_F(SaveManagerTest, AutoSaveAfter180SecondsOfStallTimeDroppingTheExcess) {
    auto& real = clock;
    real.SetValue(179.9f);
    // A fresh block stays in memory, so the presence of its version key is the sign that a save
    // has run. 179.9 is short of 180, and so is 179.95 after the next step.
    EXPECT_FALSE(KvStore::Shared().HasKey(SaveKey::PREF_KEY_SAVE_COMMON_VERSION));
    real.SetValue(0.05f);
    EXPECT_FALSE(KvStore::Shared().HasKey(SaveKey::PREF_KEY_SAVE_COMMON_VERSION));
    real.SetValue(0.06f);  // 180.01
    EXPECT_TRUE(KvStore::Shared().HasKey(SaveKey::PREF_KEY_SAVE_COMMON_VERSION));
    // The 0.01 over the limit is dropped, not carried into the next interval; likewise 500 leaves
    // 0 and not 320.
    EXPECT_FLOAT_EQ(save->AutoSaveTime(), 0.0f);
    real.SetValue(500.0f);  // a return after a long absence saves at once
    EXPECT_FLOAT_EQ(save->AutoSaveTime(), 0.0f);
}

TEST_F(SaveManagerTest, SavingScenarioOneNeverTouchesScenarioZero) {
    save->Money = 50;
    save->Save(false);
    const auto before = KvStore::Shared().Keys();
    // A key may hold text or a number, so both readings are joined with a bar; a change in either
    // one shows up in the comparison after scenario 1 has been saved.
    std::map<std::string, std::string> scenario0;
    for (auto& k : KeysEndingWith("_0"))
        scenario0[k] =
            KvStore::Shared().GetString(k) + "|" + std::to_string(KvStore::Shared().GetInt(k));

    ASSERT_TRUE(json->LoadJson(1));
    // Save() takes no scenario id: it writes under the suffix of PlayingScenarioId, so this must
    // change before the save or 999 would land in PREF_KEY_MONEY_0.
    save->PlayingScenarioId = 1;
    save->LoadScenarioData(1);
    save->Money = 999;
    save->Save(false);
    for (auto& [k, v] : scenario0)
        EXPECT_EQ(
            KvStore::Shared().GetString(k) + "|" + std::to_string(KvStore::Shared().GetInt(k)), v)
            << k;
    EXPECT_EQ(KvStore::Shared().GetInt("PREF_KEY_MONEY_1"), 999);
    EXPECT_EQ(KvStore::Shared().GetInt("PREF_KEY_MONEY_0"), 50);
    // A negative id stands for the scenario being played, which is 1 by now.
    EXPECT_EQ(save->GetScenarioSuffix(-1), "_1");
}

TEST_F(SaveManagerTest, BoolsReadInAnyCase) {
    for (const char* text : {"true", "TRUE", "  True ", "tRuE"}) {
        KvStore::Shared().SetInt(SaveKey::PREF_KEY_SAVE_COMMON_VERSION, 1);
        KvStore::Shared().SetString(SaveKey::PREF_KEY_IS_FIRST_LAUNCH, text);
        // Put back to false in each round, or the true read in the round before would hide a text
        // that was not understood.
        save->IsFirstLaunched = false;
        save->LoadCommonData();
        EXPECT_TRUE(save->IsFirstLaunched) << text;
    }
}

TEST_F(SaveManagerTest, ACorruptValueIsNamedKeptAsideAndCostsNothingElse) {
    save->FirstLaunch();
    save->Money = 700;
    save->Guests.Add(2, {.catchedCount = 60});
    save->Guchies.Add(2, {});
    save->Save(false);
    auto& store = KvStore::Shared();
    const std::string guestKey = std::string(SaveKey::PREF_KEY_RELEASE_GUEST) + "_0";
    const std::string timeKey = std::string(SaveKey::PREF_KEY_PLAY_TIME_SUM) + "_0";
    // Two kinds of damage: a table that cannot be decoded, and a number with a letter after its
    // digits, which is refused whole and not read as 12.
    store.SetString(guestKey, "not base64 at all!");
    store.SetString(timeKey, "12x");
    store.Flush();

    engine::Log::SetQuiet(true);
    save->LoadScenarioData(0);
    engine::Log::SetQuiet(false);
    // One line for each bad value, in the order the loader meets them: the guest table before the
    // play time.
    ASSERT_EQ(save->LoadErrors().size(), 2u);
    EXPECT_NE(save->LoadErrors()[0].find(guestKey), std::string::npos) << save->LoadErrors()[0];
    EXPECT_NE(save->LoadErrors()[1].find(timeKey), std::string::npos) << save->LoadErrors()[1];
    EXPECT_EQ(save->Money, 700) << "the values around the bad one still load";
    EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(save->Guests.empty());
    // The unreadable text is kept aside before the next save writes over its key.
    EXPECT_EQ(store.GetString(guestKey + SaveManager::CORRUPT_BACKUP_SUFFIX), "not base64 at all!");
    // This save writes a good guest table over the damaged key; the copy has a key of its own and
    // must outlast it.
    save->Save(false);
    EXPECT_EQ(store.GetString(guestKey + SaveManager::CORRUPT_BACKUP_SUFFIX), "not base64 at all!");
    EXPECT_EQ(store.GetInt("PREF_KEY_MONEY_0"), 700);
}

// Values no save of ours writes, put straight into the file: numbers out of range, a damaged
// version, bytes where a flag belongs.
TEST_F(SaveManagerTest, UnreadableStoredNumbersAreCorruptValuesNeverResets) {
    // A store on a real file lets raw SQL put in values that the typed setters of KvStore would
    // not take.
    engine::testing::ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    KvStore::SetShared(std::make_unique<KvStore>(path));
    save->FirstLaunch();
    save->Money = 700;
    save->ReviewCount = 3;
    save->Guests.Add(2, {.catchedCount = 60});
    save->Guchies.Add(2, {});
    save->Save(false);
    // Lets go of the file before the plain SQLite connection changes it; a new store is opened
    // afterwards and reads the changed rows.
    KvStore::SetShared(nullptr);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Each row breaks its type in its own way: 99999999999 and 5000000000 are above
        // 2147483647, -3000000000 is below -2147483648, 1e39 is above the largest float of about
        // 3.4e38, 'one' is no number and 7 is no bool text.
        const char* sql =
            "UPDATE kv SET value = 99999999999 WHERE key = 'PREF_KEY_SAVE_SCENARIO_VERSION_0';"
            "UPDATE kv SET value = 'one' WHERE key = 'PREF_KEY_SAVE_COMMON_VERSION';"
            "UPDATE kv SET value = 5000000000 WHERE key = 'PREF_KEY_MONEY_0';"
            "UPDATE kv SET value = -3000000000 WHERE key = 'PREF_KEY_REVIEW_COUNT';"
            "UPDATE kv SET value = 1e39 WHERE key = 'PREF_KEY_SERVED_FOODS_AVAILABLE_TIME_0';"
            "UPDATE kv SET value = 7 WHERE key = 'PREF_KEY_IS_GAME_CLEAR_0';";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    KvStore::SetShared(std::make_unique<KvStore>(path));
    // Wrong on purpose, so that the default of 0 has to be set by the load and guest 2 has to be
    // read from the file.
    save->Money = -1;
    save->Guests = {};
    engine::Log::SetQuiet(true);
    save->LoadCommonData();
    save->LoadScenarioData(0);
    engine::Log::SetQuiet(false);

    // Both blocks are read: the player keeps guests, pot and review state.
    EXPECT_TRUE(save->Guests.Contains(2));
    EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(save->IsFirstLaunched);
    // Each bad value takes its default for this run, is named, and is kept as it was.
    EXPECT_EQ(save->Money, 0);
    EXPECT_EQ(save->ReviewCount, 0);
    EXPECT_EQ(save->ServedFoodsAvailableTime, 0.0f);
    EXPECT_FALSE(save->IsGameClear);
    // Listed in the order of the errors, the common block first and then scenario 0. The copies
    // are text, so the number 1e39 is kept as "1e+39".
    const std::pair<const char*, const char*> kept[] = {
        {"PREF_KEY_SAVE_COMMON_VERSION", "one"},
        {"PREF_KEY_REVIEW_COUNT", "-3000000000"},
        {"PREF_KEY_SAVE_SCENARIO_VERSION_0", "99999999999"},
        {"PREF_KEY_MONEY_0", "5000000000"},
        {"PREF_KEY_SERVED_FOODS_AVAILABLE_TIME_0", "1e+39"},
        {"PREF_KEY_IS_GAME_CLEAR_0", "7"},
    };
    // An assertion and not an expectation, because the loop indexes LoadErrors() with the same i.
    ASSERT_EQ(save->LoadErrors().size(), std::size(kept));
    for (size_t i = 0; i < std::size(kept); ++i) {
        EXPECT_NE(save->LoadErrors()[i].find(kept[i].first), std::string::npos)
            << save->LoadErrors()[i];
        EXPECT_EQ(KvStore::Shared().GetString(std::string(kept[i].first) +
                                              SaveManager::CORRUPT_BACKUP_SUFFIX),
                  kept[i].second);
    }
    // The copies are on disk before the next save writes the keys over.
    save->Save(false);
    // A new store on the same path sees only what reached the disk. The version reads 1 again
    // because the save replaced the damaged one.
    KvStore::SetShared(std::make_unique<KvStore>(path));
    EXPECT_EQ(KvStore::Shared().GetInt("PREF_KEY_SAVE_SCENARIO_VERSION_0"), 1);
    EXPECT_EQ(KvStore::Shared().GetString("PREF_KEY_MONEY_0__CORRUPT"), "5000000000");
    KvStore::SetShared(nullptr);
}

TEST_F(SaveManagerTest, ServedFoodsPriceCountsRepeats) {
    const int p1 = json->Foods().at(1).sell_price, p2 = json->Foods().at(2).sell_price;
    // Food 1 is in the pot twice, so it is paid twice; counting distinct ids would give p1 + p2.
    save->ServedFoodIds = {1, 1, 2};
    EXPECT_EQ(save->ServedFoodsPrice(), 2 * p1 + p2);
}

TEST(GuestLevelTest, RegularLevelThresholds) {
    using Json::Entity::PopLevel;
    // Each threshold is tested just below and exactly on it: 49 points are still LV1 and 50 are
    // LV2, so the lower bound belongs to the higher level.
    const std::pair<int, PopLevel> cases[] = {{49, PopLevel::LV1},  {50, PopLevel::LV2},
                                              {149, PopLevel::LV2}, {150, PopLevel::LV3},
                                              {299, PopLevel::LV3}, {300, PopLevel::LV4}};
    for (auto [points, level] : cases)
        EXPECT_EQ(Entity::Guest{.catchedCount = points}.GetRegularLevel(), level) << points;
}

TEST_F(SaveManagerTest, AStoredTableOfACharacterTheMasterDataNoLongerHasStaysInTheStore) {
    constexpr int kGone = 77;  // met in an earlier version of the master data
    ASSERT_FALSE(json->Characters().contains(kGone));
    save->FirstLaunch();
    save->Guests.Add(kGone, {.catchedCount = 16});
    save->Guchies.Add(kGone, {});
    for (int id = 1; id <= 3; ++id) save->Guchies.Find(kGone)->Add(id, {.catchedCount = id});
    save->Save(false);
    auto& store = KvStore::Shared();
    // For character 77 in scenario 0 this is PREF_KEY_RELEASE_GUCHI_77_0.
    const std::string key = GuchiKey(kGone, save->GetScenarioSuffix(0));
    const std::string stored = store.GetString(key);
    // An empty text here would let the last comparison succeed for a key that was never written.
    ASSERT_FALSE(stored.empty());

    save->LoadScenarioData(0);
    EXPECT_NE(save->Guests.Find(kGone), nullptr) << "the guest stays met";
    EXPECT_EQ(save->Guchies.Find(kGone), nullptr) << "its table is not loaded";
    // A save leaves alone the key of a table it did not load; an empty table written for 77 would
    // wipe out its three complaints.
    save->Save(false);
    EXPECT_EQ(store.GetString(key), stored) << "and not written over";
}

TEST_F(SaveManagerTest, OnceSavingHasStoppedNothingReachesTheStore) {
    save->Money = 10;
    // One real save first, so that the store holds values that a later write would change: money
    // 10 and review count 0.
    save->Save(false);
    const auto keys = KvStore::Shared().Keys();
    save->StopSaving("the master data cannot be used");
    save->StopSaving("a later reason");
    EXPECT_EQ(save->SavingStopped(), "the master data cannot be used") << "the first reason stays";
    save->Money = 0;
    save->ReviewCount = 4;
    // Each route to the store is tried in turn: a full save, the review state, the balloons and,
    // through the clock, an auto-save, for which 500 is well past the limit of 180.
    save->Save(true);
    save->SaveReview();
    save->SaveBalloons({}, 0);
    clock.SetValue(500.0f);  // an auto-save
    EXPECT_EQ(KvStore::Shared().Keys(), keys);
    EXPECT_EQ(KvStore::Shared().GetInt("PREF_KEY_MONEY_0"), 10);
    EXPECT_EQ(KvStore::Shared().GetInt(SaveKey::PREF_KEY_REVIEW_COUNT), 0);
}

TEST_F(SaveManagerTest, StoredTimesOutsideWhatTheGameCanComputeWithAreCorrupt) {
    struct Case {
        const char* key;
        const char* text;  // stored as text; the pot time as a float
        float pot;
    };
    // These values are refused for their range and not their form: the two extremes are valid
    // 64-bit numbers and 3.4e38 still fits a float.
    const Case cases[] = {
        {SaveKey::PREF_KEY_GAME_TIME, "-9223372036854775808", 0},
        {SaveKey::PREF_KEY_GAME_TIME, "9223372036854775807", 0},
        {SaveKey::PREF_KEY_GAME_START_TIME, "-1", 0},
        {SaveKey::PREF_KEY_PLAY_TIME_SUM, "-5", 0},
        {SaveKey::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME, nullptr, 3.4e38f},
        {SaveKey::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME, nullptr, -1e30f},
    };
    const int64_t now = engine::DeviceClock::NowTicks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : std::to_string(c.pot));
        // Several cases share a key, so a copy left by the case before would satisfy the check
        // that this one was kept aside.
        KvStore::Shared().DeleteAll();
        save->FirstLaunch();
        save->PlayTimeSum = 100;
        save->Save(false);
        const std::string key = std::string(c.key) + "_0";
        if (c.text)
            KvStore::Shared().SetString(key, c.text);
        else
            KvStore::Shared().SetFloat(key, c.pot);
        // LoadErrors() keeps growing from load to load, so the new error is counted from here.
        const size_t errors = save->LoadErrors().size();
        engine::Log::SetQuiet(true);
        save->LoadScenarioData(0);
        engine::Log::SetQuiet(false);
        ASSERT_EQ(save->LoadErrors().size(), errors + 1);
        EXPECT_NE(save->LoadErrors().back().find(key), std::string::npos)
            << save->LoadErrors().back();
        EXPECT_TRUE(KvStore::Shared().HasKey(key + SaveManager::CORRUPT_BACKUP_SUFFIX))
            << "kept aside";
        // Being reported is not enough: the values used instead must lie in range too, the pot
        // time between 0 and the 10800 that FirstLaunch gives.
        EXPECT_GE(save->Time, 0);
        EXPECT_LE(save->Time, now);
        EXPECT_GE(save->GameStartTime, 0);
        EXPECT_GE(save->PlayTimeSum, 0);
        EXPECT_GE(save->ServedFoodsAvailableTime, 0.0f);
        EXPECT_LE(save->ServedFoodsAvailableTime, 10800.0f);
    }
}
