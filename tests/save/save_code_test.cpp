// Save codes: a store survives the trip through text exactly, and every way a code goes
// wrong on the way (a changed character, a cut, a newer format or game) is caught with
// its own reason.
#include "save/save_code.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/kv_store.hpp"
#include "save/base64.hpp"

namespace Yorrel::SaveData {
namespace {

// Holds the values most easily lost in text: a zero byte, quotes and line breaks, the integer
// limits, negative zero, the smallest denormal and infinity. The explicit length of 6 keeps the
// bytes after the embedded zero. The round-trip test looks up F_NEG_ZERO by its index, 5, so new
// entries before it would shift that check.
StoreImage Sample() {
    StoreImage image;
    image.entries = {
        {"A_BYTES", std::string("\xff\xfe\x00raw", 6)},  // not text: a kept corrupt value
        {"B_TEXT", std::string("line one\nline \"two\" \xe3\x81\x8a\xe3\x81\xa7\xe3\x82\x93")},
        {"C_EMPTY", std::string()},
        {"D_MIN", int32_t(std::numeric_limits<int32_t>::min())},
        {"E_MAX", int32_t(std::numeric_limits<int32_t>::max())},
        {"F_NEG_ZERO", -0.0f},
        {"G_TINY", std::numeric_limits<float>::denorm_min()},
        {"H_THIRD", 1.0f / 3.0f},
        {"I_INF", std::numeric_limits<float>::infinity()},
    };
    return image;
}

// Dereferences the decoded result unchecked, so it may be given only valid Base64. Together with
// Code it lets a test edit the bytes inside a save code and wrap them again.
std::string Bytes(const std::string& code) {
    auto b = Base64::Decode(code);
    return std::string(b->begin(), b->end());
}
std::string Code(const std::string& bytes) {
    return Base64::Encode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

TEST(SaveCodeTest, EveryTypeAndAwkwardValueComesBackExactly) {
    const StoreImage image = Sample();
    const std::string code = SaveCode::Encode(image, "1.2.3");
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos)
        << "one run of Base64, nothing a paste would break";
    auto back = SaveCode::Decode(code, "1.2.3");
    ASSERT_TRUE(back) << back.error();
    EXPECT_TRUE(back.value() == image);
    // Plain float comparison treats -0.0 and 0.0 as equal, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(std::get<float>(back->entries[5].second)));

    // Through a real store and out again: what a store holds is what the code holds.
    engine::KvStore store(":memory:");
    // A key the image lacks must disappear, which shows that the replace clears the store instead
    // of adding to it.
    store.SetString("OLD_KEY", "gone after the replace");
    ASSERT_TRUE(back->ReplaceContentsOf(store));
    EXPECT_FALSE(store.HasKey("OLD_KEY"));
    EXPECT_TRUE(StoreImage::Of(store) == image);
}

TEST(SaveCodeTest, LineBreaksAndSpacesFromAMailAreIgnored) {
    const std::string code = SaveCode::Encode(Sample(), "1.0.0");
    std::string wrapped;
    // 19 is not a multiple of 4, so the breaks fall inside Base64 groups and not just between
    // them.
    for (size_t i = 0; i < code.size(); i += 19) wrapped += code.substr(i, 19) + "\r\n  ";
    auto back = SaveCode::Decode(wrapped, "1.0.0");
    ASSERT_TRUE(back) << back.error();
    EXPECT_TRUE(back.value() == Sample());
}

TEST(SaveCodeTest, AnyOneCharacterChangedIsRefused) {
    const std::string code = SaveCode::Encode(Sample(), "1.0.0");
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int refused = 0;
    for (size_t at = 0; at < code.size(); ++at) {
        // Padding is skipped because it is not in the alphabet and has no index to shift.
        if (code[at] == '=') continue;
        std::string bad = code;
        // The shift is 1 to 50 places modulo 64, never a full turn, so the character always
        // differs. An A at position 3 moves 4 places and becomes E.
        bad[at] = alphabet[(alphabet.find(code[at]) + 1 + at % 50) % 64];
        auto r = SaveCode::Decode(bad, "1.0.0");
        EXPECT_FALSE(r) << "character " << at << " changed";
        if (!r) ++refused;
        EXPECT_EQ(r.error().find('\n'), std::string::npos) << "one line: " << r.error();
    }
    // Guards against a loop that passes because the code was too short to test much.
    EXPECT_GT(refused, 100);
    std::string bad = code;
    // Halfway lies past the header, in the document, so this damage must be reported as a checksum
    // mismatch. Choosing between A and B makes sure the character really changes.
    bad[code.size() / 2] = code[code.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_NE(SaveCode::Decode(bad, "1.0.0").error().find("checksum"), std::string::npos);
}

TEST(SaveCodeTest, RefusalsSayWhatIsWrong) {
    const std::string code = SaveCode::Encode(Sample(), "1.4.0");
    const std::string bytes = Bytes(code);
    std::string newerFormat = bytes;
    // The format number is the single digit after the first space of the decoded header. Only that
    // digit changes, so the newer format has to be noticed from the header.
    newerFormat.replace(bytes.find(' ') + 1, 1, "2");
    // says is a piece of the message the refusal must contain, so each case checks the reason and
    // not only that decoding failed.
    struct Case {
        const char* what;
        std::string code;
        const char* gameVersion;
        const char* says;
    } cases[] = {
        {"empty", " \n ", "1.4.0", "empty"},
        {"not Base64", "this is not a code!", "1.4.0", "not Base64"},
        {"another Base64 text", Code("hello, this is some other text"), "1.4.0", "not a save code"},
        {"cut inside the header", code.substr(0, 12), "1.4.0", "cut short"},
        {"cut to half", code.substr(0, code.size() / 2), "1.4.0", "cut short"},
        {"last character lost", code.substr(0, code.size() - 1), "1.4.0", "cut short"},
        {"newer format", Code(newerFormat), "1.4.0", "newer version of the game"},
        {"newer game", code, "1.3.9", "version 1.4.0 of the game, newer than this one (1.3.9)"},
        {"trailing bytes", Code(bytes + "x"), "1.4.0", "damaged"},
        {"document not JSON",
         Code("ODEN-SAVE 1 3 " +
              [] {
                  // Eight hex digits and the terminating zero. With the length 3 and this checksum
                  // both correct for "{{{", only parsing the document can refuse it.
                  char h[9];
                  std::snprintf(h, sizeof h, "%08x", SaveCode::Crc32("{{{"));
                  return std::string(h);
              }() +
              "\n{{{"),
         "1.4.0", "damaged"},
    };
    // The shortest cut keeps 12 characters, which decode to 9 bytes, just enough for the word
    // ODEN-SAVE. Even that must be called cut short and not some other text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = SaveCode::Decode(c.code, c.gameVersion);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find('\n'), std::string::npos) << r.error();
    }
    // An older game's code reads; the checksum covers the version, so it cannot be edited.
    EXPECT_TRUE(SaveCode::Decode(code, "1.10.0"));
}

// Parts compare as numbers, so 1.10.0 is above 1.9.9 although it sorts lower as text. A missing
// part counts as 0, and a suffix such as -rc1 is ignored.
TEST(SaveCodeTest, VersionsCompareNumberByNumber) {
    struct Case {
        const char *a, *b;
        int sign;
    } cases[] = {{"1.2.3", "1.2.3", 0},
                 {"1.10.0", "1.9.9", 1},
                 {"0.9", "0.9.0", 0},
                 {"2.0.0", "10.0.0", -1},
                 {"1.2.3-rc1", "1.2.3", 0}};
    for (const Case& c : cases) {
        const int got = SaveCode::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters here.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
}

}  // namespace
}  // namespace Yorrel::SaveData
