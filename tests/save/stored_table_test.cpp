// Enumeration order, counters and bucket growth of the stored table; list growth.
#include <gtest/gtest.h>

#include "save/stored_collections.hpp"

namespace Yorrel::SaveData {
namespace {

std::vector<int32_t> Keys(const GuchiTable& t) {
    std::vector<int32_t> keys;
    for (const auto& [k, v] : t) keys.push_back(k);
    return keys;
}

TEST(StoredTable, BucketCountGrowsThroughTheRuntimePrimes) {
    GuchiTable t;
    EXPECT_EQ(t.HashSize(), 0);
    std::vector<int32_t> sizes;
    for (int32_t k = 0; k < 300; ++k) {
        t.Add(k, {});
        if (sizes.empty() || sizes.back() != t.HashSize()) sizes.push_back(t.HashSize());
    }
    EXPECT_EQ(sizes, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431}));
}

TEST(StoredTable, RemovedSlotsAreReusedLastFreedFirst) {
    GuchiTable t;
    for (int32_t k : {1, 2, 3}) t.Add(k, {});
    t.Remove(1);
    t.Remove(2);
    EXPECT_FALSE(t.Add(3, {}));  // refused: the freed slots wait for the next adds
    t.Add(7, {});                // takes 2's slot
    t.Add(8, {});                // takes 1's slot
    t.Add(9, {});                // appended; the table grows
    EXPECT_EQ(Keys(t), (std::vector<int32_t>{8, 7, 3, 9}));
    EXPECT_EQ(t.Version(), 8);
    EXPECT_EQ(t.HashSize(), 7);
    EXPECT_FALSE(t.Add(3, {}));
    EXPECT_FALSE(t.Remove(42));
    EXPECT_EQ(t.Version(), 8);  // failed changes do not count
    t.Set(3, {5, true, false});
    EXPECT_EQ(t.Version(), 9);
    EXPECT_EQ(t.Find(3)->catchedCount, 5);
    t.Clear();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.HashSize(), 7);  // buckets stay
    EXPECT_EQ(t.Version(), 10);
}

TEST(StoredTable, RestoreSizesBucketsLikeTheRuntimeAndRefusesDuplicateKeys) {
    auto t = GuchiTable::Restore(12, 4, {{5, {}}, {1, {}}});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->HashSize(), 7);  // 4 rounds up to the next table prime
    EXPECT_EQ(t->Version(), 12);
    EXPECT_EQ(Keys(*t), (std::vector<int32_t>{5, 1}));
    EXPECT_FALSE(GuchiTable::Restore(1, 3, {{5, {}}, {5, {}}}));
}

TEST(StoredList, FromVectorMatchesARuntimeListFilledByAdds) {
    EXPECT_EQ(IntList::FromVector({}).capacity, 0);
    auto five = IntList::FromVector({1, 2, 3, 4, 5});
    EXPECT_EQ(five.capacity, 8);
    EXPECT_EQ(five.version, 5);
}

}  // namespace
}  // namespace Yorrel::SaveData
