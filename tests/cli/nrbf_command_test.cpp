// The nrbf inspection command.
#include "cli/nrbf_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "save/mono_peer.hpp"
#include "save/prefs_utility.hpp"

namespace nrbf_test {
namespace {

// What one run left behind, with the streams kept apart so that a test can feed the output on and
// still show the diagnostics.
struct Outcome {
    int code;
    std::string out, err;
};

Outcome Nrbf(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = RunNrbfCommand(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(NrbfCommand, DecodeThenEncodeGivesTheSameText) {
    // A list script gives capacity and version before the items, so "8 9 1 2 3" is three items in
    // eight slots at version 9. The hex words are float bits: 0xFF800000 is negative infinity,
    // 0x80000000 negative zero, and 0xFFC00000 and 0x7FC00001 are two different NaNs. The JSON
    // between the two steps must keep those bits, or the final text differs.
    const char* scripts[] = {
        "list-int 8 9 1 2 3",
        "list-balloon 2 1 3 4 0xFF800000 7 0x80000000 0xFFC00000",
        "list-guestseat 4 4 null 3 5 1 0 120 0x7FC00001 0x44E10000 0 -1 2",
        "dict-guchi +1 0 0 1 +5 3 1 0 -1 +9 1 1 1",
        "dict-guest",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        AnyCollection c = Build(script);
        // The visit recovers the concrete collection type, which Serialize needs to choose its
        // format.
        std::string text = std::visit([](const auto& v) { return PrefsUtility::Serialize(v); }, c);
        Outcome dec = Nrbf({"decode", "--type", KindOf(c)}, text + "\n");
        ASSERT_EQ(dec.code, 0) << dec.err;
        Outcome enc = Nrbf({"encode", "--type", KindOf(c)}, dec.out);
        ASSERT_EQ(enc.code, 0) << enc.err;
        // Comparing the encoded text also covers what the items alone would not show, such as
        // spare capacity and the version. Decode has to accept the trailing newline that encode
        // writes.
        EXPECT_EQ(enc.out, text + "\n");
    }
}

TEST(NrbfCommand, ShapesOfTheJson) {
    GuchiTable t;
    t.Add(7, {2, true, false});
    Outcome dec = Nrbf({"decode", "--type", "dict-guchi"}, PrefsUtility::Serialize(t));
    ASSERT_EQ(dec.code, 0) << dec.err;
    auto j = nlohmann::json::parse(dec.out);
    EXPECT_EQ(j["entries"][0]["key"], 7);
    EXPECT_EQ(j["entries"][0]["value"],
              (nlohmann::json{{"catchedCount", 2}, {"isRead", true}, {"isReadOnDiary", false}}));
    EXPECT_EQ(j["hashSize"], 3);

    // Without capacity and version a list is written as one filled by adding each item.
    Outcome enc = Nrbf(
        {"encode", "--type", "list-guestseat"},
        R"({"items":[null,{"Id":4,"Energy":3,"Pop":0,"Collection":0,"Charge":0,"WaitingTime":"NaN",
                       "StayTime":1.5,"IsFirstGuchiPop":true,"ExitConversationGuchiId":-1,"FeelLv":1}]})");
    ASSERT_EQ(enc.code, 0) << enc.err;
    auto seats = PrefsUtility::Deserialize<SeatList>(enc.out);
    ASSERT_TRUE(seats.ok()) << seats.error();
    // Two adds leave version 2, and capacity 4 is what the first add to an empty list allocates.
    // The text "NaN" becomes 0xFFC00000 and 1.5 becomes 0x3FC00000; the null item keeps its place
    // before the seat.
    EXPECT_EQ(Dump(AnyCollection(*seats)),
              "list-guestseat 4 2 null 4 3 0 0 0 0xFFC00000 0x3FC00000 1 -1 1");
    EXPECT_NE(Nrbf({"--help"}, "").out.find("list-guestseat"), std::string::npos);
}

TEST(NrbfCommand, BadInputIsReportedWithExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        const char* message;
    };
    // Each row pairs a faulty call with a fragment of the message it must produce. The second row
    // is well-formed data of the wrong class, so it passes the Base64 step and fails on the type.
    // 4294967296 is 2 to the power 32, which would wrap to 0 if it were cut to 32 bits instead of
    // refused.
    const Case cases[] = {
        {{"decode", "--type", "list-int"}, "%%%", "invalid Base64"},
        {{"decode", "--type", "dict-guest"}, PrefsUtility::Serialize(IntList{}), "has class"},
        {{"encode", "--type", "list-int"}, "{", "not valid JSON"},
        {{"encode", "--type", "list-int"},
         R"({"items":[1,"x"]})",
         "list.items[1]: expected a whole number"},
        {{"encode", "--type", "list-int"},
         R"({"items":[1,2],"capacity":1})",
         "smaller than the number of items"},
        // Would ask for gigabytes of slots.
        {{"encode", "--type", "list-int"},
         R"({"items":[1],"capacity":2147483647})",
         "list.capacity: 2147483647 is more than"},
        {{"encode", "--type", "list-guestseat"},
         R"({"items":[],"capacity":1048577})",
         "list.capacity: 1048577 is more than"},
        {{"encode", "--type", "list-balloon"},
         R"({"items":[{"guestId":1}]})",
         "missing \"guchiId\""},
        {{"encode", "--type", "dict-guchi"},
         R"({"entries":[{"key":1,"value":{"catchedCount":0,"isRead":false,
          "isReadOnDiary":false}},{"key":1,"value":{"catchedCount":0,"isRead":false,"isReadOnDiary":false}}]})",
         "given twice"},
        {{"encode", "--type", "list-int"}, R"({"items":[4294967296]})", "out of 32-bit range"},
        {{"decode", "--type", "set-int"}, "", "unknown type"},
        {{"decode"}, "", "need decode or encode and --type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Outcome r = Nrbf(c.args, c.input);
        // Wrong usage and unreadable input share the same exit code, so only the message tells
        // them apart.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace nrbf_test
