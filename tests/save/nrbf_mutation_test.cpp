// Randomly damaged streams: every reader must either refuse them with a message or return
// a collection that writes and reads back to itself. Run under the sanitizer build this
// also proves there is no out-of-bounds access or unbounded allocation.
#include <gtest/gtest.h>

#include <random>

#include "mono_peer.hpp"
#include "save/nrbf_reader.hpp"
#include "save/nrbf_writer.hpp"

namespace nrbf_test {
namespace {

std::vector<std::vector<uint8_t>> Seeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* script : {"list-int 8 5 1 -2 3", "list-balloon 3 2 1 2 0x3F800000 10 0x40000000 0xC0000000",
                               "list-guestseat 6 4 null 3 5 1 0 120 0x40E00000 0x44E10000 0 -1 2 7 0 0 0 0 0x0 0x0 1 -1 1 null",
                               "dict-guchi +1 0 0 1 +5 3 1 0 -1 +9 1 1 1", "dict-guest +4 60 1 0 1 +8 0 0 0 0", "dict-guest"}) {
        std::vector<uint8_t> b = std::visit([](const auto& c) { return NrbfWriter::Write(c); }, Build(script));
        while (!b.empty() && b.back() == 0) b.pop_back();  // mutate the stream, not its padding
        seeds.push_back(std::move(b));
    }
    return seeds;
}

// Reads with every reader; a collection that reads must survive write -> read unchanged.
void ReadAll(const std::vector<uint8_t>& bytes) {
    auto check = [&](auto read) {
        auto r = read(bytes);
        if (!r) {
            EXPECT_FALSE(r.error().empty());
            return;
        }
        if (!r.value()) return;
        auto again = read(NrbfWriter::Write(**r));
        ASSERT_TRUE(again.ok()) << again.error();
        EXPECT_EQ(Dump(AnyCollection(**again)), Dump(AnyCollection(**r)));
    };
    check(NrbfReader::ReadIntList);
    check(NrbfReader::ReadBalloonList);
    check(NrbfReader::ReadSeatList);
    check(NrbfReader::ReadGuchiTable);
    check(NrbfReader::ReadGuestTable);
}

TEST(NrbfMutation, DamagedStreamsAreRefusedOrReadConsistently) {
    std::mt19937 rng(20240611);
    auto seeds = Seeds();
    const int32_t interesting[] = {0, 1, -1, 2, 3, 255, 256, 0x7FFFFFFF, INT32_MIN, -4, 1000000};
    const uint8_t records[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 22};
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % std::max<size_t>(n, 1)); };
    for (int iteration = 0; iteration < 30000; ++iteration) {
        std::vector<uint8_t> b = seeds[iteration % seeds.size()];
        for (int edits = 1 + pick(4); edits > 0 && !b.empty(); --edits) {
            size_t at = pick(b.size());
            switch (pick(6)) {
                case 0: b[at] ^= static_cast<uint8_t>(1u << pick(8)); break;
                case 1: b[at] = records[pick(sizeof records)]; break;
                case 2: {
                    int32_t v = interesting[pick(std::size(interesting))];
                    for (int k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<uint8_t>(uint32_t(v) >> (8 * k));
                    break;
                }
                case 3: b.resize(at); break;
                case 4: b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + 1 + pick(16))); break;
                default: {  // splice a piece of another seed in
                    const auto& other = seeds[pick(seeds.size())];
                    size_t from = pick(other.size()), len = std::min(other.size() - from, 1 + pick(40));
                    b.insert(b.begin() + at, other.begin() + from, other.begin() + from + len);
                }
            }
        }
        ReadAll(b);
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "iteration " << iteration;
            return;
        }
    }
}

}  // namespace
}  // namespace nrbf_test
