// Both directions against the runtime's own binary formatter, run under mono: streams
// written here must deserialize there to the same values and vice versa, and for the same
// collection both sides must write the very same bytes.
#include <gtest/gtest.h>

#include "mono_peer.hpp"
#include "save/prefs_utility.hpp"

namespace nrbf_test {
namespace {

// Floats worth carrying bit for bit: -0.0, quiet NaN, a NaN with payload, both infinities,
// the smallest normal and the largest finite value.
const char* const kFloats =
    "0x80000000 0xFFC00000 0x7FC00001 0x7F800000 0xFF800000 0x00800000 0x7F7FFFFF";

// The first number of a list script is how many slots the list has, filled or not, so
// "list-guestseat 300" with one seat leaves 299 nulls to write. The second is not the element
// count: "list-int 16 9" is followed by four values. In dict scripts + adds a key, - removes it, =
// sets it and clear empties the table. Adds after removes matter because .NET's Dictionary refills
// freed slots, last freed first: after -1 -2, key 7 takes the slot of key 2 and key 8 that of key
// 1.
std::vector<std::string> Scripts() {
    return {
        "list-int 0 0",
        "list-int 4 3 1 2 3",
        "list-int 16 9 -1 0 2147483647 -2147483648",
        "list-int 1100 2 7 8",  // spare slots spill the buffer past one chunk
        "list-balloon 0 0",
        "list-balloon 8 2 1 2 0x3F800000 10 0x43480000 0xC1200000 5 6 0x80000000 0 0xFFC00000 "
        "0x7F800000",
        std::string("list-balloon 2 1 3 4 0xFF800000 7 0x00800000 0x7F7FFFFF"),
        "list-guestseat 0 0",
        "list-guestseat 4 4 null 3 5 1 0 120 0x40E00000 0x44E10000 0 -1 2 null",
        "list-guestseat 300 1 1 1 1 1 1 0x7FC00001 0x80000000 1 12 4",  // a null run of 299
        "list-guestseat 3 3 4 0 0 0 0 0x00000000 0x00000000 1 -1 1 5 1 1 1 1 0x3F800000 0x3F800000 "
        "0 7 3 6 2 2 2 2 "
        "0x40000000 0x40000000 1 8 0",
        "dict-guchi",
        "dict-guchi clear",
        "dict-guchi +101 0 0 1 +102 3 1 0 +103 7 1 1",
        "dict-guchi +1 0 0 0 +2 1 1 1 +3 2 0 1 -1 -2 +7 1 1 1 +8 2 0 0 +9 3 1 0",
        "dict-guchi +1 0 0 0 -1",
        "dict-guchi +1 0 0 0 =1 5 1 1 +2 0 0 0 clear +4 1 0 0",
        "dict-guest",
        "dict-guest +5 300 1 1 1 +6 49 0 0 0 -5 +9 150 1 0 1",
        "dict-guest +1 0 0 0 0 +2 0 0 0 0 +3 0 0 0 0 +4 0 0 0 0 +5 0 0 0 0 +6 0 0 0 0 +7 0 0 0 0 "
        "+8 0 0 0 0",
    };
}

template <class C>
Expected<C> Decode(const std::string& base64) {
    return PrefsUtility::Deserialize<C>(base64);
}

// Turns the run-time kind name into the compile-time type that Decode needs. A kind that matches
// none of the four tests is read as a GuestTable, so a new collection type needs its own line
// before the last return.
Expected<AnyCollection> DecodeAs(const std::string& kind, const std::string& base64) {
    // Each Decode returns a different Expected type, so this generic lambda folds them into one.
    // The error is passed on before value() is touched, and the collection is moved rather than
    // copied.
    auto wrap = [](auto r) {
        if (!r) return Expected<AnyCollection>::Fail(r.error());
        return Expected<AnyCollection>::Ok(AnyCollection(std::move(r.value())));
    };
    if (kind == "list-int") return wrap(Decode<IntList>(base64));
    if (kind == "list-balloon") return wrap(Decode<BalloonList>(base64));
    if (kind == "list-guestseat") return wrap(Decode<SeatList>(base64));
    if (kind == "dict-guchi") return wrap(Decode<GuchiTable>(base64));
    return wrap(Decode<GuestTable>(base64));
}

std::string Encode(const AnyCollection& c) {
    return std::visit([](const auto& v) { return PrefsUtility::Serialize(v); }, c);
}

class NrbfMono : public testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one peer. A peer that fails to start is no
    // failure here: the reason is kept for SetUp to report.
    static void SetUpTestSuite() {
        std::string why;
        peer_ = MonoPeer::Start(ODEN_SOURCE_DIR, why);
        if (!peer_) skipReason_ = why;
    }
    static void TearDownTestSuite() {
        // The directory goes first, because its path is read from the peer that the next line
        // destroys.
        if (peer_) std::filesystem::remove_all(peer_->dir());
        peer_.reset();
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, which is why the tests can dereference
        // peer_ without checking it.
        if (!peer_) GTEST_SKIP() << skipReason_;
    }
    static inline std::optional<MonoPeer> peer_;
    static inline std::string skipReason_;
};

TEST_F(NrbfMono, TheirStreamsAreOurBytesAndDecodeToTheSameValues) {
    auto scripts = Scripts();
    auto theirs = peer_->Run("encode", scripts);
    // The answers are matched to scripts by index, so a short reply has to stop the test before
    // theirs[i] is read.
    ASSERT_EQ(theirs.size(), scripts.size()) << "peer failed, see " << peer_->dir();
    for (size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(scripts[i]);
        AnyCollection ours = Build(scripts[i]);
        auto decoded = DecodeAs(KindOf(ours), theirs[i]);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        // Comparing dumps first tells a wrong value apart from a wrong layout, which only the byte
        // comparisons below can show.
        EXPECT_EQ(Dump(decoded.value()), Dump(ours));
        EXPECT_EQ(Encode(ours), theirs[i]);
        EXPECT_EQ(Encode(decoded.value()), theirs[i]);  // decode -> encode is byte-identical
    }
}

TEST_F(NrbfMono, OurStreamsDecodeThereToTheSameValues) {
    auto scripts = Scripts();
    std::vector<std::string> lines, expected;
    for (const auto& s : scripts) {
        AnyCollection c = Build(s);
        // The peer is given the kind ahead of the Base64 text, and the dump of the same collection
        // is kept as the answer expected at that index.
        lines.push_back(KindOf(c) + " " + Encode(c));
        expected.push_back(Dump(c));
    }
    auto dumps = peer_->Run("decode", lines);
    ASSERT_EQ(dumps.size(), lines.size()) << "peer failed, see " << peer_->dir();
    for (size_t i = 0; i < scripts.size(); ++i) EXPECT_EQ(dumps[i], expected[i]) << scripts[i];
}

TEST_F(NrbfMono, BucketCountGrowsLikeTheirs) {
    std::vector<std::string> scripts;
    // In .NET's Dictionary the table grows through 3, 7, 17, 37, 89 and 197 buckets. 3 entries
    // just fill the first size, while 4, 8, 18, 38, 90 and 198 are each one past a size and force
    // the next step.
    for (int n : {1, 3, 4, 8, 18, 38, 90, 198, 300}) {
        std::string s = "dict-guest";
        // Keys are multiples of 7, so with 7 buckets they all collide: 0, 7, 14 and 21 share
        // bucket 0.
        for (int k = 0; k < n; ++k) s += " +" + std::to_string(k * 7) + " 1 0 1 0";
        scripts.push_back(s);
    }
    auto theirs = peer_->Run("encode", scripts);
    ASSERT_EQ(theirs.size(), scripts.size());
    for (size_t i = 0; i < scripts.size(); ++i)
        EXPECT_EQ(Encode(Build(scripts[i])), theirs[i]) << scripts[i];
}

}  // namespace
}  // namespace nrbf_test
