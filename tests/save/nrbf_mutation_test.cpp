// Randomly damaged streams: every reader must either refuse them with a message or return
// a collection that writes and reads back to itself. Run under the sanitizer build this
// also proves there is no out-of-bounds access or unbounded allocation.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "alloc_probe.hpp"
#include "mono_peer.hpp"
#include "save/nrbf_reader.hpp"
#include "save/nrbf_writer.hpp"
#include "stream_builder.hpp"

namespace nrbf_test {
namespace {

std::vector<std::vector<uint8_t>> Seeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* script :
         {"list-int 8 5 1 -2 3", "list-balloon 3 2 1 2 0x3F800000 10 0x40000000 0xC0000000",
          "list-guestseat 6 4 null 3 5 1 0 120 0x40E00000 0x44E10000 0 -1 2 7 0 0 0 0 0x0 0x0 1 -1 "
          "1 null",
          "dict-guchi +1 0 0 1 +5 3 1 0 -1 +9 1 1 1", "dict-guest +4 60 1 0 1 +8 0 0 0 0",
          "dict-guest"}) {
        std::vector<uint8_t> b =
            std::visit([](const auto& c) { return NrbfWriter::Write(c); }, Build(script));
        while (!b.empty() && b.back() == 0) b.pop_back();  // mutate the stream, not its padding
        seeds.push_back(std::move(b));
    }
    return seeds;
}

// What reading may hold at once: a constant for the small fixed parts, then a bounded
// multiple of the input (a byte of stream can stand for a name, a value or an empty seat).
size_t MemoryAllowance(size_t inputBytes) { return 16384 + 64 * inputBytes; }

// Reads with every reader; a collection that reads must survive write -> read unchanged.
void ReadAll(const std::vector<uint8_t>& bytes) {
    auto check = [&](auto read) {
        std::optional<AllocationProbe> probe(std::in_place);
        auto r = read(bytes);
        size_t peak = probe->Peak();
        probe.reset();
        EXPECT_LE(peak, MemoryAllowance(bytes.size())) << "for " << bytes.size() << " bytes";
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
    const uint8_t records[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                               10, 11, 12, 13, 14, 15, 16, 17, 21, 22};
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % std::max<size_t>(n, 1)); };
    for (int iteration = 0; iteration < 30000; ++iteration) {
        std::vector<uint8_t> b = seeds[iteration % seeds.size()];
        for (int edits = 1 + pick(4); edits > 0 && !b.empty(); --edits) {
            size_t at = pick(b.size());
            switch (pick(6)) {
                case 0:
                    b[at] ^= static_cast<uint8_t>(1u << pick(8));
                    break;
                case 1:
                    b[at] = records[pick(sizeof records)];
                    break;
                case 2: {
                    int32_t v = interesting[pick(std::size(interesting))];
                    for (int k = 0; k < 4 && at + k < b.size(); ++k)
                        b[at + k] = static_cast<uint8_t>(uint32_t(v) >> (8 * k));
                    break;
                }
                case 3:
                    b.resize(at);
                    break;
                case 4:
                    b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + 1 + pick(16)));
                    break;
                default: {  // splice a piece of another seed in
                    const auto& other = seeds[pick(seeds.size())];
                    size_t from = pick(other.size()),
                           len = std::min(other.size() - from, 1 + pick(40));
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

// Counts and lengths are the stream's own claims; none may buy memory the input does not
// hold. Each case is read with every reader (refused or read, either is fine here).
TEST(NrbfMutation, ClaimedCountsCostMemoryOnlyForWhatTheInputHolds) {
    const std::string seatList =
        "System.Collections.Generic.List`1[[Yorrel.SaveData.Entity.GuestSeat, G]]";
    auto seatListHead = [&](int32_t size, int32_t length) {
        StreamBuilder s;
        s.Header().Library(2);
        s.U8(4)
            .I32(1)
            .Str(seatList)
            .I32(3)
            .Str("_items")
            .Str("_size")
            .Str("_version")
            .U8(2)
            .U8(0)
            .U8(0)
            .U8(8)
            .U8(8);
        s.Ref(3).I32(size).I32(0);
        s.U8(7)
            .I32(3)
            .U8(0)
            .I32(1)
            .I32(length)
            .U8(4)
            .Str("Yorrel.SaveData.Entity.GuestSeat")
            .I32(2);
        return s;
    };
    StreamBuilder emptySeats =
        seatListHead(200, INT32_MAX);  // 200 empty seats, two billion spare slots
    emptySeats.U8(14).I32(INT32_MAX).End();
    StreamBuilder shortArray = seatListHead(0, INT32_MAX);  // the elements never come
    for (int i = 0; i < 50; ++i) shortArray.Ref(100 + i);
    StreamBuilder manyMembers;  // a class claiming more members than there are bytes
    manyMembers.Header().U8(2).I32(1).Str("C").I32(1 << 30);
    for (int i = 0; i < 300; ++i) manyMembers.Str("");
    StreamBuilder
        wideAndDeep;  // 2000 untyped members, then each first member opens the same class again
    wideAndDeep.Header().U8(2).I32(1).Str("C").I32(2000);
    for (int i = 0; i < 2000; ++i) wideAndDeep.Str("m");
    for (int i = 0; i < 40; ++i) wideAndDeep.U8(1).I32(i + 2).I32(1);
    StreamBuilder longString;
    longString.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).Str("short");
    StreamBuilder hugePrimArray;
    hugePrimArray.Header().U8(15).I32(1).I32(INT32_MAX).U8(8).I32(1).I32(2);

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty seats and a huge spare run", emptySeats.b},
        {"array shorter than claimed", shortArray.b},
        {"member count", manyMembers.b},
        {"wide class nested deeply", wideAndDeep.b},
        {"string length", longString.b},
        {"primitive array length", hugePrimArray.b},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ReadAll(bytes);
    }
    // The accepted one keeps its spare slots as a count: writing it back stays small.
    auto seats = NrbfReader::ReadSeatList(emptySeats.b);
    ASSERT_TRUE(seats.ok()) << seats.error();
    EXPECT_EQ((*seats)->items.size(), 200u);
    EXPECT_LE(NrbfWriter::Write(**seats).size(), 1024u);
}

}  // namespace
}  // namespace nrbf_test
