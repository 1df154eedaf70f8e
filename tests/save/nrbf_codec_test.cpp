// The collection codec on its own: layout facts the game relies on, streams of the
// runtime's formatter checked in as golden files, the other standard records a reader
// must accept, and hostile streams it must refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "mono_peer.hpp"
#include "save/base64.hpp"
#include "save/nrbf_reader.hpp"
#include "save/nrbf_writer.hpp"
#include "save/prefs_utility.hpp"
#include "stream_builder.hpp"

namespace nrbf_test {
namespace {

// Reads just the first line, so a golden file must hold its base64 unbroken. A file that cannot be
// opened gives an empty string, which the round trip test checks for first.
std::string Golden(const std::string& name) {
    std::ifstream f(std::string(ODEN_SOURCE_DIR) + "/tests/save/golden/" + name + ".b64");
    std::string line;
    std::getline(f, line);
    return line;
}

std::vector<uint8_t> Bytes(const std::string& base64) { return Base64::Decode(base64).value(); }

// Searches the raw bytes, which finds names because the format stores strings as plain UTF-8 after
// a length prefix.
bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Length of the stream proper (through its end record) inside a write buffer.
size_t StreamLength(const std::vector<uint8_t>& buffer) {
    // Works because the end record is the nonzero byte 11: trimming stops there, and zeros that
    // belong to the data before it are kept.
    size_t n = buffer.size();
    while (n > 0 && buffer[n - 1] == 0) --n;
    return n;
}

// Even an empty list fills the smallest buffer of 256 bytes. The zeros behind the end record
// belong to the stored form, so the size is checked as well as the stream.
TEST(NrbfCodec, EmptyIntListIsAWholeBufferOfMostlyZeros) {
    auto buffer = NrbfWriter::Write(IntList{});
    ASSERT_EQ(buffer.size(), 256u);
    size_t stream = StreamLength(buffer);
    EXPECT_EQ(buffer[stream - 1], 11);  // end record, then only zeros
    EXPECT_LT(stream, 256u);
    auto back = PrefsUtility::Deserialize<IntList>(PrefsUtility::Serialize(IntList{}));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back.value().empty());
}

TEST(NrbfCodec, TableThatNeverHeldAnEntryHasNoPairsAndNoGameLibrary) {
    auto never = NrbfWriter::Write(GuchiTable{});
    EXPECT_FALSE(Contains(never, "KeyValuePairs"));
    // The literal is split after the escape because 'A' is a hex digit too and would be read as
    // part of \x46.
    EXPECT_FALSE(Contains(never,
                          "\x46"
                          "Assembly-CSharp"));  // the library record: length byte 70, then the name
    // Emptied by removal is not the same as never filled: the table keeps its buckets, so the
    // pairs member is written although there is nothing in it.
    GuchiTable emptied;
    emptied.Add(1, {});
    emptied.Remove(1);
    EXPECT_TRUE(Contains(NrbfWriter::Write(emptied), "KeyValuePairs"));

    // A stream without the pairs member must still read back, as a table with no buckets instead
    // of an error.
    auto back = NrbfReader::ReadGuchiTable(never);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value()->HashSize(), 0);
    EXPECT_TRUE(back.value()->empty());
}

// Each golden stream decodes to the values it was made from and encodes back to itself.
TEST(NrbfCodec, GoldenStreamsOfTheRuntimeFormatterRoundTripByteForByte) {
    // decodeEncode returns the re-encoded text, a bar and the dump, so a single string comparison
    // covers both directions. An error message or "stored text differs" takes its place on failure
    // and shows up in the mismatch.
    struct Case {
        const char* file;
        std::function<std::string(const std::string&)> decodeEncode;
        const char* dump;
    };
    // Wraps a reader of any collection type into one function type. The readers return a result
    // holding an optional, hence the two dereferences: the first opens the result, the second the
    // collection.
    auto via = [](auto read) {
        return [read](const std::string& b64) -> std::string {
            auto r = read(Bytes(b64));
            if (!r) return "error: " + r.error();
            std::string text = Base64::Encode(NrbfWriter::Write(**r));
            // The store's text comes the short way, never holding the zeros as bytes.
            if (PrefsUtility::Serialize(**r) != text) return "stored text differs";
            return text + "|" + Dump(AnyCollection(**r));
        };
    };
    // Each dump starts with capacity and version for lists, or version and hash size for tables.
    // "list-int 4 3 1 2 3" is capacity 4, version 3 and the items 1, 2, 3. The balloons carry 1.0,
    // 2.0 and -2.0, then negative zero, infinity and a NaN; the seats have a null between two
    // filled ones, and the second table holds key 12 with a count of 60.
    const Case cases[] = {
        {"list_int", via(NrbfReader::ReadIntList), "list-int 4 3 1 2 3"},
        {"list_balloon", via(NrbfReader::ReadBalloonList),
         "list-balloon 3 2 1 2 0x3F800000 10 0x40000000 0xC0000000 3 4 0x80000000 0 0x7F800000 "
         "0xFFC00000"},
        {"list_guestseat", via(NrbfReader::ReadSeatList),
         "list-guestseat 4 3 1 2 3 4 5 0x3F800000 0x40000000 1 -1 1 null 7 0 0 0 0 0x00000000 "
         "0x00000000 0 -1 2"},
        {"dict_guchi", via(NrbfReader::ReadGuchiTable), "dict-guchi 4 3 5 3 1 0 9 1 1 1"},
        {"dict_guest", via(NrbfReader::ReadGuestTable), "dict-guest 1 3 12 60 1 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string golden = Golden(c.file);
        // Stops on a missing golden file here, so that it is not mistaken for a decoding fault.
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(c.decodeEncode(golden), golden + "|" + c.dump);
    }
}

TEST(NrbfCodec, WriteBufferGrowsToNeededOr256OrDouble) {
    const IntList small = IntList::FromVector({1, 2, 3});
    const auto smallBefore = NrbfWriter::Write(small);
    const std::string smallText = PrefsUtility::Serialize(small);
    // Primitive arrays go out in 4096-byte pieces, so a big list outgrows doubling at once.
    IntList big;
    // Filling items directly leaves capacity untouched, so it is set by hand to cover the 2000
    // entries.
    big.items.assign(2000, 7);
    big.capacity = 2000;
    // The first piece needs 204 + 4096 = 4300 bytes, more than twice 256, so the buffer becomes
    // exactly 4300. The remaining 3904 bytes need 8204, less than twice 4300, so it doubles to
    // 8600, and the end byte at 8205 still fits.
    auto buffer = NrbfWriter::Write(big);
    EXPECT_EQ(buffer.size(), 8600u);  // 204 + 4096 -> 4300, then twice that
    EXPECT_EQ(StreamLength(buffer), 204u + 8000u + 1u);
    // Nothing of the bigger write shows in the next one's buffer or text.
    EXPECT_EQ(NrbfWriter::Write(small), smallBefore);
    EXPECT_EQ(PrefsUtility::Serialize(small), smallText);
}

TEST(NrbfCodec, FloatsAndExtremesSurviveBitForBit) {
    // Values that an ordinary comparison or a trip through decimal text would blur: negative zero,
    // NaNs of both signs, infinities, and the smallest normal and denormal numbers.
    const float odd[] = {-0.0f,
                         std::nanf(""),
                         -std::numeric_limits<float>::quiet_NaN(),
                         INFINITY,
                         -INFINITY,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min()};
    BalloonList balloons;
    SeatList seats;
    for (float f : odd) {
        // The extreme integers go into the same records, so sign and byte order of the integer
        // fields are tested along with the floats.
        balloons.Add({INT32_MIN, INT32_MAX, f, -1, f, f});
        GuestSeat s(3);
        s.WaitingTime = f;
        s.StayTime = f;
        s.FeelLv = static_cast<Yorrel::Json::Entity::PopLevel>(0);  // a record never filled in
        seats.Add(s);
    }
    // A null after filled seats checks that the empty slot keeps its place in the list.
    seats.Add(std::nullopt);
    auto b = NrbfReader::ReadBalloonList(NrbfWriter::Write(balloons));
    auto s = NrbfReader::ReadSeatList(NrbfWriter::Write(seats));
    ASSERT_TRUE(b.ok() && s.ok()) << b.error() << s.error();
    // The dumps are compared instead of the floats, because NaN is unequal to itself and -0.0
    // equals 0.0, while the hex text shows each bit.
    EXPECT_EQ(Dump(AnyCollection(**b)), Dump(AnyCollection(balloons)));
    EXPECT_EQ(Dump(AnyCollection(**s)), Dump(AnyCollection(seats)));
}

TEST(NrbfCodec, AnythingAfterTheEndRecordIsIgnored) {
    auto bytes = NrbfWriter::Write(IntList::FromVector({4, 5}));
    // Cuts off the writer's own zero padding first, so that each tail below starts directly behind
    // the end record.
    bytes.resize(StreamLength(bytes));
    // No tail at all, far more zeros than the writer adds, and bytes that are not zero and form no
    // valid record.
    for (std::vector<uint8_t> tail : {std::vector<uint8_t>{}, std::vector<uint8_t>(1000, 0),
                                      std::vector<uint8_t>{0xFF, 1, 2}}) {
        auto b = bytes;
        b.insert(b.end(), tail.begin(), tail.end());
        auto r = NrbfReader::ReadIntList(b);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ((*r)->items, (std::vector<int32_t>{4, 5}));
    }
}

// Records the runtime did not happen to write but that are legal where they stand.
TEST(NrbfCodec, AcceptsOtherLegalRecords) {
    // Root without member types (values as typed primitives), libraries in front of records
    // and between array elements, a forward reference, a null run of more than 255.
    StreamBuilder s;
    s.Header().Library(7, "Other");
    // Record 2 names the members but gives no types, so each value that follows has to say itself
    // what it is.
    s.U8(2).I32(1).Str(kIntListClass).I32(3).Str("_items").Str("_size").Str("_version");
    // The reference points to object 2, which has not appeared yet. Each number is a typed
    // primitive: record 8, type 8 for Int32, then the value, here size 2 and version 5.
    s.Ref(2).U8(8).U8(8).I32(2).U8(8).U8(8).I32(5);
    // The array has three slots, 10, 20 and 0, but the size says 2. The third is spare capacity
    // and must not turn up among the items.
    s.Library(8).U8(15).I32(2).I32(3).U8(8).I32(10).I32(20).I32(0);
    s.End();
    auto ints = NrbfReader::ReadIntList(s.b);
    ASSERT_TRUE(ints.ok()) << ints.error();
    EXPECT_EQ((*ints)->items, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ((*ints)->version, 5);

    SeatList seats;
    // Two entries in a capacity of 600 leave 598 empty slots, too many for the null run record
    // whose count is a single byte, so the form with a 32-bit count is needed.
    seats.items = {std::nullopt, GuestSeat(4)};
    seats.capacity = 600;
    auto written = NrbfWriter::Write(seats);
    // Put a library record between the leading null and the reference to the seat.
    auto at = std::find(written.begin() + 100, written.end(), uint8_t(10));
    ASSERT_NE(at, written.end());
    StreamBuilder lib;
    lib.Library(99, "Between");
    // Inserting one byte further on puts the library behind the complete null record; any other
    // position would split a record.
    written.insert(at + 1, lib.b.begin(), lib.b.end());
    auto back = NrbfReader::ReadSeatList(written);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(Dump(AnyCollection(**back)), Dump(AnyCollection(seats)));

    // Root id 0 means the graph is null. The reader reports that as success without a collection,
    // while Deserialize turns it into an empty table.
    StreamBuilder nullRoot;
    nullRoot.Header(0).End();
    auto none = NrbfReader::ReadGuestTable(nullRoot.b);
    ASSERT_TRUE(none.ok()) << none.error();
    EXPECT_FALSE(none.value().has_value());
    auto viaPrefs = PrefsUtility::Deserialize<GuestTable>(Base64::Encode(nullRoot.b));
    ASSERT_TRUE(viaPrefs.ok());
    EXPECT_TRUE(viaPrefs.value().empty());
}

// The usual spelling is matched whole; any other must still be taken apart and judged by
// its type arguments alone.
TEST(NrbfCodec, ClassNamesMatchByTypeArgumentsWhateverTheLibrarySpelling) {
    const std::string list = "System.Collections.Generic.List`1";
    // A null error means the name must be accepted. Library name, version and culture may vary or
    // be absent, but the element type, the number of type arguments, the double brackets and the
    // arity after the backquote must fit.
    const std::pair<std::string, const char*> cases[] = {
        {kIntListClass, nullptr},
        {list + "[[System.Int32, mscorlib]]", nullptr},
        {list + "[[System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral]]", nullptr},
        {list + "[[System.Int32]]", nullptr},
        {list + "[[System.Int64, mscorlib]]", "has class"},
        {list + "[[System.Int32, mscorlib],[System.Int32, mscorlib]]", "has class"},
        {list + "[System.Int32, mscorlib]", "has class"},
        {"System.Collections.Generic.List`2[[System.Int32, mscorlib]]", "has class"},
    };
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        StreamBuilder s;
        s.Header();
        // The smallest complete int list, identical in each case except for the class name, so a
        // refusal can only come from that name.
        s.U8(4).I32(1).Str(name).I32(3).Str("_items").Str("_size").Str("_version");
        // Member types come first, a primitive array and two primitives, followed by the element
        // or value type of each, Int32 three times.
        s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8);
        s.Ref(2).I32(1).I32(1);
        s.U8(15).I32(2).I32(1).U8(8).I32(42).End();
        auto r = NrbfReader::ReadIntList(s.b);
        if (!error) {
            ASSERT_TRUE(r.ok()) << r.error();
            EXPECT_EQ((*r)->items, std::vector<int32_t>{42});
        } else {
            EXPECT_NE(r.error().find(error), std::string::npos) << r.error();
        }
    }
}

// Readers keep their working memory from read to read; nothing a stream declared may be
// found by the next one.
TEST(NrbfCodec, AReadSeesNothingOfTheStreamsBeforeIt) {
    StreamBuilder borrowsMetadata;  // object 5 shaped like the earlier stream's root
    // Record 1 borrows the member layout of an earlier object, here object 1. This stream has
    // none, but the list read just before it does, so a leftover entry would let it through.
    borrowsMetadata.Header(5).U8(1).I32(5).I32(1).End();
    StreamBuilder borrowsLibrary;  // a balloon list names its game library 2
    // The class is wrong for an int list as well, yet the expected error is about the library, so
    // the library id is looked up before the class is judged.
    borrowsLibrary.Header().U8(5).I32(1).Str("Yorrel.SaveData.Entity.Balloon").I32(0).I32(2).End();
    struct Case {
        const char* what;
        std::function<bool()> readBefore;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"metadata",
         [] { return NrbfReader::ReadIntList(NrbfWriter::Write(IntList::FromVector({1}))).ok(); },
         borrowsMetadata.b, "unknown metadata id 1"},
        {"library",
         [] { return NrbfReader::ReadBalloonList(NrbfWriter::Write(BalloonList{})).ok(); },
         borrowsLibrary.b, "unknown library id 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier read has to run directly before and succeed; otherwise there would be no
        // leftovers to find and the case would prove nothing.
        ASSERT_TRUE(c.readBefore());
        std::string error = NrbfReader::ReadIntList(c.bytes).error();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Replaces the first occurrence of `from` in a written stream.
std::vector<uint8_t> Patch(std::vector<uint8_t> b, const std::vector<uint8_t>& from,
                           const std::vector<uint8_t>& to) {
    auto at = std::search(b.begin(), b.end(), from.begin(), from.end());
    // A pattern that is not found gives an empty vector, which the test using these fixtures
    // detects. Without that, an unpatched stream could be taken for a damaged one.
    if (at == b.end()) return {};
    at = b.erase(at, at + from.size());
    b.insert(at, to.begin(), to.end());
    return b;
}

std::vector<uint8_t> I32Bytes(int32_t v) {
    StreamBuilder s;
    s.I32(v);
    return s.b;
}

TEST(NrbfCodec, RefusesMalformedAndHostileStreams) {
    using Reader = std::function<std::string(const std::vector<uint8_t>&)>;
    // Brings readers with different result types under one signature. A stream that gets through
    // yields "accepted", which contains none of the expected messages and so fails its case.
    auto err = [](auto read) -> Reader {
        return [read](const std::vector<uint8_t>& b) {
            auto r = read(b);
            return r.ok() ? std::string("accepted") : r.error();
        };
    };
    Reader ints = err(NrbfReader::ReadIntList), seats = err(NrbfReader::ReadSeatList),
           balloons = err(NrbfReader::ReadBalloonList), guchi = err(NrbfReader::ReadGuchiTable);
    auto intList = NrbfWriter::Write(IntList::FromVector({1, 2, 3}));
    auto seatList = Bytes(Golden("list_guestseat"));
    auto guchiTable = Bytes(Golden("dict_guchi"));
    GuchiTable never;
    auto neverTable = NrbfWriter::Write(never);
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    // _size is the first Int32 after the root's reference to its items (09 02 00 00 00).
    auto withSize = [&](int32_t size) {
        auto b = intList;
        const std::vector<uint8_t> ref = {9, 2, 0, 0, 0};
        // The reference record is five bytes long, one for the type and four for the id, so adding
        // 5 lands on the size, which is then overwritten in place without moving anything.
        auto at = std::search(b.begin(), b.end(), ref.begin(), ref.end()) + 5;
        auto v = I32Bytes(size);
        std::copy(v.begin(), v.end(), at);
        return b;
    };
    StreamBuilder deep;
    deep.Header();
    // Each record is a class with one untyped member, whose value is the next record. The reader
    // therefore goes one level deeper with each of the 100 and has to stop by its own limit.
    for (int i = 0; i < 100; ++i) deep.U8(2).I32(i + 1).Str("N").I32(1).Str("m");
    StreamBuilder hugeNulls;  // a few bytes claiming two billion seats
    {
        const std::string cls =
            "System.Collections.Generic.List`1[[Yorrel.SaveData.Entity.GuestSeat, G]]";
        hugeNulls.Header().Library(2);
        hugeNulls.U8(4)
            .I32(1)
            .Str(cls)
            .I32(3)
            .Str("_items")
            .Str("_size")
            .Str("_version")
            .U8(2)
            .U8(0)
            .U8(0)
            .U8(8)
            .U8(8);
        // The size here, the array length and the null run below all say INT32_MAX. They agree
        // with each other, so comparing them cannot reveal the problem and the claimed count
        // itself has to be refused.
        hugeNulls.Ref(3).I32(INT32_MAX).I32(0);
        hugeNulls.U8(7)
            .I32(3)
            .U8(0)
            .I32(1)
            .I32(INT32_MAX)
            .U8(4)
            .Str("Yorrel.SaveData.Entity.GuestSeat")
            .I32(2);
        hugeNulls.U8(14).I32(INT32_MAX).End();
    }
    StreamBuilder forwardMetadata;
    // Object 1 asks for the layout of object 5, which the stream does not define anywhere.
    forwardMetadata.Header().U8(1).I32(1).I32(5).End();

    struct Case {
        const char* what;
        Reader read;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The patterns include neighbouring bytes so that the search hits the intended field. In the
    // duplicate key case the bytes after the 9 tie it to the second pair's key, which becomes 5
    // like the first. In the wrong member type case 0x1C is the length, 28, of the value's class
    // name. The array past the end claims 0x40000000 integers, 4 GiB of data, in a stream of a few
    // hundred bytes.
    const Case cases[] = {
        {"empty input", ints, {}, "stream ends early"},
        {"not a stream", ints, {'h', 'e', 'l', 'l', 'o'}, "no stream header"},
        {"truncated", ints, cut(intList, 60), "stream ends early"},
        {"no end record", ints, cut(intList, StreamLength(intList) - 1), "stream ends early"},
        {"unknown record", ints, Patch(intList, {15, 2, 0, 0, 0}, {0x20, 2, 0, 0, 0}),
         "unknown record type 32"},
        {"array past the end", ints,
         Patch(intList, {15, 2, 0, 0, 0, 4, 0, 0, 0}, {15, 2, 0, 0, 0, 0, 0, 0, 0x40}),
         "stream ends early"},
        {"size beyond capacity", ints, withSize(5), "does not fit"},
        {"negative size", ints, withSize(-1), "does not fit"},
        {"missing object", ints, Patch(intList, {9, 2, 0, 0, 0}, {9, 99, 0, 0, 0}),
         "missing object 99"},
        {"items refer to the root", ints, Patch(intList, {9, 2, 0, 0, 0}, {9, 1, 0, 0, 0}),
         "not an array"},
        {"another graph", seats, intList,
         "has class System.Collections.Generic.List`1[[System.Int32"},
        {"a seat list as balloons", balloons, seatList, "has class"},
        {"huge null run", seats, hugeNulls.b, "claims more entries"},
        {"metadata not yet seen", ints, forwardMetadata.b, "unknown metadata id 5"},
        {"deep nesting", ints, deep.b, "nested too deeply"},
        {"remote call record", ints, Patch(intList, {15, 2, 0, 0, 0}, {21, 2, 0, 0, 0}),
         "remote call"},
        {"second header", ints, Patch(intList, {15, 2, 0, 0, 0}, {0, 2, 0, 0, 0}),
         "second stream header"},
        {"duplicate object id", ints, Patch(intList, {15, 2, 0, 0, 0}, {15, 1, 0, 0, 0}),
         "given twice"},
        {"entries without buckets", guchi,
         Patch(guchiTable, {3, 0, 0, 0, 9, 3, 0, 0, 0}, {0, 0, 0, 0, 9, 3, 0, 0, 0}), "HashSize 0"},
        {"buckets without entries", guchi,
         Patch(neverTable, {0, 0, 0, 0, 4, 2, 0, 0, 0}, {3, 0, 0, 0, 4, 2, 0, 0, 0}),
         "lacks its KeyValuePairs"},
        {"duplicate key", guchi, Patch(guchiTable, {9, 0, 0, 0, 1, 0xF8}, {5, 0, 0, 0, 1, 0xF8}),
         "key twice"},
        {"wrong member type", guchi, Patch(guchiTable, {0, 4, 8, 0x1C}, {0, 4, 11, 0x1C}),
         "member key of KeyValuePair`2 has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty vector normally means that Patch did not find its pattern. The one case that is
        // empty on purpose is compared with 1 instead of 0, which lets it pass.
        EXPECT_NE(c.bytes.size(), 0u + (std::string(c.what) == "empty input" ? 1u : 0u))
            << "fixture patch failed";
        // Only part of the message is compared, but it names the reason, so a stream refused for
        // some other fault does not count as a pass.
        EXPECT_NE(c.read(c.bytes).find(c.error), std::string::npos) << c.read(c.bytes);
    }
}

// Each reader refuses the other four collections: the root's class (or its item array)
// is checked before anything is taken from it.
TEST(NrbfCodec, EveryReaderRefusesTheOtherGraphs) {
    using Reader = std::function<std::string(const std::vector<uint8_t>&)>;
    auto err = [](auto read) -> Reader {
        return [read](const std::vector<uint8_t>& b) {
            auto r = read(b);
            return r.ok() ? std::string("accepted") : r.error();
        };
    };
    // Reader and golden file are paired by name, so the loops below can try each of the five
    // readers on the four files that are not its own, 20 combinations in all.
    const std::pair<const char*, Reader> readers[] = {
        {"list_int", err(NrbfReader::ReadIntList)},
        {"list_balloon", err(NrbfReader::ReadBalloonList)},
        {"list_guestseat", err(NrbfReader::ReadSeatList)},
        {"dict_guchi", err(NrbfReader::ReadGuchiTable)},
        {"dict_guest", err(NrbfReader::ReadGuestTable)},
    };
    for (const auto& [file, read] : readers)
        for (const auto& [other, unused] : readers) {
            if (std::string(file) == other) continue;
            SCOPED_TRACE(std::string(other) + " read as " + file);
            std::string error = read(Bytes(Golden(other)));
            // Two messages are possible, because a mismatch shows either in the root's class name
            // or in the type of its item array.
            EXPECT_TRUE(error.find("has class") != std::string::npos ||
                        error.find("items are not") != std::string::npos)
                << error;
        }
}

// Records that point back at themselves or at the root: the reader follows the fixed shape
// of the collection, so a loop meets a record of the wrong class and stops there.
TEST(NrbfCodec, ReferenceLoopsAreRefused) {
    const std::string guchiTable =
        "System.Collections.Generic.Dictionary`2[[System.Int32, "
        "mscorlib],[Yorrel.SaveData.Entity.Guchi, G]]";
    const std::string comparer =
        "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib]]";
    const std::string pair =
        "System.Collections.Generic.KeyValuePair`2[[System.Int32, "
        "mscorlib],[Yorrel.SaveData.Entity.Guchi, G]]";
    // A table with one pair slot; `element` writes what stands in it.
    auto table = [&](const std::function<void(StreamBuilder&)>& element) {
        StreamBuilder s;
        s.Header()
            .U8(4)
            .I32(1)
            .Str(guchiTable)
            .I32(4)
            .Str("Version")
            .Str("Comparer")
            .Str("HashSize")
            .Str("KeyValuePairs");
        // The four member types come first, then their details in the same order: Int32 for
        // Version, the comparer's class, Int32 for HashSize and the pair array's class.
        s.U8(0).U8(3).U8(0).U8(3).U8(8).Str(comparer).U8(8).Str(pair + "[]");
        // Version 0, the comparer as object 2, HashSize 3 and the pairs as object 3. Apart from
        // the element under test the table is well formed, so the reader gets as far as that
        // element.
        s.I32(0).Ref(2).I32(3).Ref(3);
        s.U8(4).I32(2).Str(comparer).I32(0);
        // A one-dimensional array with a single slot. What element writes next is the content of
        // that slot.
        s.U8(7).I32(3).U8(0).I32(1).I32(1).U8(3).Str(pair);
        element(s);
        return s.End().b;
    };
    auto pairWithValue = [&](const std::function<void(StreamBuilder&)>& value) {
        return table([&](StreamBuilder& s) {
            // The pair is object -4 with key 7. Its value is declared as a plain object, which
            // allows a record of any class there, so the loop has to be caught by the check of the
            // value's own class.
            s.U8(4).I32(-4).Str(pair).I32(2).Str("key").Str("value").U8(0).U8(2).U8(8).I32(7);
            value(s);
        });
    };
    const std::string seats =
        "System.Collections.Generic.List`1[[Yorrel.SaveData.Entity.GuestSeat, G]]";
    StreamBuilder seatLoop;  // a seat whose feel level is the seat itself
    seatLoop.Header().Library(2);
    seatLoop.U8(4)
        .I32(1)
        .Str(seats)
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(2)
        .U8(0)
        .U8(0)
        .U8(8)
        .U8(8);
    // Size 1 and version 0, with the items in object 3, whose single slot refers on to the seat,
    // object 4.
    seatLoop.Ref(3).I32(1).I32(0);
    seatLoop.U8(7)
        .I32(3)
        .U8(0)
        .I32(1)
        .I32(1)
        .U8(4)
        .Str("Yorrel.SaveData.Entity.GuestSeat")
        .I32(2)
        .Ref(4);
    seatLoop.U8(5).I32(4).Str("Yorrel.SaveData.Entity.GuestSeat").I32(10);
    for (const char* m : {"Id", "Energy", "Pop", "Collection", "Charge", "WaitingTime", "StayTime",
                          "IsFirstGuchiPop", "ExitConversationGuchiId", "FeelLv"})
        seatLoop.Str(m);
    // Nine primitive members and then FeelLv as a plain object, so that a reference may legally
    // stand in its place.
    for (int i = 0; i < 9; ++i) seatLoop.U8(0);
    seatLoop.U8(2);
    // The value types of the nine primitives: five Int32, two floats, a bool and another Int32.
    // FeelLv needs no entry.
    for (uint8_t prim : {8, 8, 8, 8, 8, 11, 11, 1, 8}) seatLoop.U8(prim);
    seatLoop.I32(2);
    // Seven zeros of four bytes serve the five integers and both floats alike, since a float 0 has
    // the same bytes. Then come the one-byte bool, the last integer and the reference back to seat
    // 4.
    for (int i = 0; i < 7; ++i) seatLoop.I32(0);
    seatLoop.U8(0).I32(0).Ref(4).End();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool seats;
        const char* error;
    };
    const Case cases[] = {
        {"pair slot refers to the root", table([](StreamBuilder& s) { s.Ref(1); }), false,
         "table entry has class"},
        {"pair value is the pair", pairWithValue([](StreamBuilder& s) { s.Ref(-4); }), false,
         "complaint record has class"},
        {"pair value is the root", pairWithValue([](StreamBuilder& s) { s.Ref(1); }), false,
         "complaint record has class"},
        {"seat's level is the seat", seatLoop.b, true, "FeelLv has class"},
    };
    // Each case must end in an error. A reader that followed the references without checking
    // classes would not return from here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = c.seats ? NrbfReader::ReadSeatList(c.bytes).error()
                                    : NrbfReader::ReadGuchiTable(c.bytes).error();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A plain decoder to hold the fast one against: white space dropped, then group by group.
std::optional<std::vector<uint8_t>> PlainBase64(std::string_view text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // White space goes first, so the groups of four are counted over the remaining characters and
    // a line break may fall inside a group.
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t += c;
    if (t.size() % 4) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t g = 0; g < t.size(); g += 4) {
        bool last = g + 4 == t.size();
        // A '=' in third place counts as padding only when the fourth is one too. In "YW=I" it
        // stays an ordinary character, is not found in the alphabet, and the text is refused.
        int pad = (t[g + 3] == '=') + (t[g + 2] == '=' && t[g + 3] == '=');
        // Padding may stand only in the final group, so "YWI=YWI=" is refused.
        if (pad && !last) return std::nullopt;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            size_t at = alphabet.find(t[g + k]);
            if (k >= 4 - pad)
                at = 0;
            else if (at == std::string::npos)
                return std::nullopt;
            // Four characters give 24 bits. For "YWI=" the values 24, 22, 8 and 0 make 0x616200,
            // and with one pad the last byte is dropped, leaving 'a' and 'b'. Leftover bits in the
            // last character are not checked, so the fast decoder must accept them too.
            v = v << 6 | static_cast<uint32_t>(at);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

// Stored texts are mostly "A" (zero bytes); the decoder takes those in big steps. Damaged
// and spaced texts must decode exactly as the plain decoder does, or be refused as it does.
TEST(NrbfCodec, Base64AgreesWithAPlainDecoderOnRunsOfZerosSpacesAndDamage) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // A mix of effects: skipped white space, misplaced padding, valid letters that change the
    // value or the length, and characters outside the alphabet, including a zero byte and one
    // above 127 that is negative where char is signed.
    const char noise[] = {' ', '\n', '=', '*', 'A', '/', '\0', '\xC3'};
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes(rng() % 200);
        // About two bytes in three are zero, which gives runs of "A" of many lengths broken at
        // varying places within a group.
        for (auto& b : bytes) b = rng() % 3 ? 0 : static_cast<uint8_t>(rng());
        std::string text = Base64::Encode(bytes);
        // Up to two edits, so about a third of the texts stay intact and check the plain path. An
        // insertion shifts all later groups, an overwrite leaves them where they are.
        for (int edits = static_cast<int>(rng() % 3); edits > 0; --edits) {
            size_t at = text.empty() ? 0 : rng() % text.size();
            if (rng() % 2)
                text.insert(text.begin() + at, noise[rng() % sizeof noise]);
            else if (!text.empty())
                text[at] = noise[rng() % sizeof noise];
        }
        SCOPED_TRACE(text);
        auto fast = Base64::Decode(text);
        auto plain = PlainBase64(text);
        // Both must agree on whether the text is valid before the bytes are compared. The wording
        // of the error is left open, as the plain decoder has none.
        ASSERT_EQ(fast.ok(), plain.has_value()) << fast.error();
        if (plain) {
            ASSERT_EQ(fast.value(), *plain);
        }
    }
}

TEST(NrbfCodec, Base64OfBytesWithAZeroTailAndIntoAUsedBuffer) {
    std::mt19937 rng(11);
    // Declared outside the loops so that each round decodes into whatever the one before left
    // behind.
    std::vector<uint8_t> used;
    // Lengths 0 to 7 with these zero counts cover each remainder modulo 3 on both sides, so the
    // join between data and zero tail falls at each position within a group.
    for (size_t n = 0; n < 8; ++n)
        for (size_t zeros : {0, 1, 2, 3, 4, 5, 6, 40}) {
            SCOPED_TRACE(std::to_string(n) + " bytes, " + std::to_string(zeros) + " zeros");
            std::vector<uint8_t> bytes(n);
            // Setting the lowest bit keeps the data bytes nonzero, so the zeros in the result come
            // from the tail alone.
            for (auto& b : bytes) b = static_cast<uint8_t>(rng() | 1);
            std::vector<uint8_t> whole = bytes;
            whole.resize(n + zeros, 0);
            std::string text = Base64::Encode(bytes, zeros);
            EXPECT_EQ(text, Base64::Encode(whole));
            // The buffer last held something longer (or a failed decode's leftovers).
            std::string error;
            // Odd zero counts run a decode that fails in its second group; the others fill the
            // buffer with 150 zero bytes, longer than the 47 bytes of the largest case. Stale
            // content or a size that was not reset would show in the comparison below.
            Base64::DecodeInto(zeros % 2 ? "YWJj*GVm" : std::string(200, 'A'), used, error);
            ASSERT_TRUE(Base64::DecodeInto(text, used, error)) << error;
            EXPECT_EQ(used, whole);
        }
}

TEST(NrbfCodec, Base64RefusesBadTextAndSkipsWhiteSpace) {
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{'a', 'b'}), "YWI=");
    auto spaced = Base64::Decode(" YW\nI= \r\n");
    ASSERT_TRUE(spaced.ok());
    EXPECT_EQ(spaced.value(), (std::vector<uint8_t>{'a', 'b'}));
    // In turn: an incomplete group, data after padding, three pads, padding before the end, a
    // foreign character, and a length that is no multiple of four.
    for (const char* bad : {"YWI", "YW=I", "Y===", "YWI=YWI=", "YW*=", "YWI==="})
        EXPECT_FALSE(Base64::Decode(bad).ok()) << bad;
}

}  // namespace
}  // namespace nrbf_test
