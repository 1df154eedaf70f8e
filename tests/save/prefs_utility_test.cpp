// Collections through the shared key-value store.
#include "save/prefs_utility.hpp"

#include <gtest/gtest.h>

#include "engine/kv_store.hpp"

namespace Yorrel::SaveData {
namespace {

class PrefsUtilityTest : public testing::Test {
protected:
    // Each test gets a new in-memory store, so keys saved by one test are not there for the next.
    // It must be the shared one, since PrefsUtility is called without a store.
    void SetUp() override {
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
    }
    engine::KvStore& store() { return engine::KvStore::Shared(); }
};

TEST_F(PrefsUtilityTest, CollectionsRoundTripThroughTheStore) {
    PrefsUtility::SaveList("PREF_KEY_SERVED_FOOD_IDS_0", std::vector<int32_t>{1, 2, 3});
    GuestTable guests;
    guests.Add(4, {60, true, false, true});
    PrefsUtility::SaveDict("PREF_KEY_RELEASE_GUEST_0", guests);
    auto foods = PrefsUtility::LoadList<IntList>("PREF_KEY_SERVED_FOOD_IDS_0");
    auto back = PrefsUtility::LoadDict<GuestTable>("PREF_KEY_RELEASE_GUEST_0");
    // Both results are checked before either is dereferenced below.
    ASSERT_TRUE(foods.ok() && back.ok()) << foods.error() << back.error();
    EXPECT_EQ(foods->items, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_NE(back->Find(4), nullptr);
    EXPECT_EQ(*back->Find(4), (Entity::Guest{60, true, false, true}));
    // Base64 comes in groups of four characters, so a length that is no multiple of 4 would mean
    // lost padding.
    EXPECT_EQ(store().GetString("PREF_KEY_SERVED_FOOD_IDS_0").size() % 4, 0u);
}

TEST_F(PrefsUtilityTest, AbsentKeyLoadsEmptyAndBadTextFailsNamingTheKey) {
    // A key that was never saved is a success with an empty list, not an error.
    auto none = PrefsUtility::LoadList<SeatList>("PREF_KEY_SEAT_GUEST_SEATS_1");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    store().SetString("PREF_KEY_BALLOONS_0", "not base64!");
    // This text is valid Base64 of a valid stream, only of another collection type, so the refusal
    // has to come from the type check.
    store().SetString("PREF_KEY_RELEASE_GUCHI_3_0",
                      PrefsUtility::Serialize(IntList::FromVector({1})));
    auto bad = PrefsUtility::LoadList<BalloonList>("PREF_KEY_BALLOONS_0");
    auto wrong = PrefsUtility::LoadDict<GuchiTable>("PREF_KEY_RELEASE_GUCHI_3_0");
    ASSERT_FALSE(bad.ok());
    ASSERT_FALSE(wrong.ok());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(bad.error().rfind("PREF_KEY_BALLOONS_0: ", 0), 0u) << bad.error();
    EXPECT_EQ(wrong.error().rfind("PREF_KEY_RELEASE_GUCHI_3_0: ", 0), 0u) << wrong.error();
}

}  // namespace
}  // namespace Yorrel::SaveData
