// The picture generator run as the build runs it: every name the game asks for exists at
// its size, transparent where the screens need it, byte-identical across runs, and the
// contact sheet covers a root.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef ARTGEN_PATH
// The build may pass in the program's path; otherwise it is looked for under the build directory.
const std::string kExe = ARTGEN_PATH;
#else
const std::string kExe = std::string(ODEN_BINARY_DIR) + "/tools/artgen/artgen";
#endif

// Returns the raw status of std::system, where 0 means success; other values are not the plain
// exit code. `args` goes through the shell as it stands, so callers put their own quotes around
// paths.
int RunArtgen(const std::string& args) {
    std::string cmd = "'" + kExe + "' " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty check for existence themselves.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary and closes here, so a generator started next sees the whole text.
    std::ofstream(p, std::ios::binary) << text;
}

// Width and height from the PNG header, {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& p) {
    std::string b = ReadAll(p);
    // 24 bytes are needed: 8 of signature, 8 of chunk length and type, then 4 each for width and
    // height.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    // Big-endian: bytes 0, 0, 1, 4 give 1 * 256 + 4 = 260. The casts matter where char is signed,
    // as the byte 128 would otherwise become -128 and spoil the upper bits.
    auto u32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) |
               (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(u32(16)), static_cast<int>(u32(20))};
}

// Alpha of one pixel, -1 when the picture cannot be read.
int AlphaAt(const fs::path& p, int x, int y) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return -1;
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, so alpha is at offset 3 below.
    // Rows are stepped by pitch because they may be padded. The caller must pass a point inside
    // the picture.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return -1;
    const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    int a = px[3];
    SDL_FreeSurface(s);
    return a;
}

// A small cast that exercises the naming rules: the additional cast's pictures are
// numbered id + 20 and its endings id + 100.
const char* kMainData = R"({
  "character": [
    {"id": 1, "image_default": "ch1_01_01\nch1_01_02\nch1_01_03\nch1_01_04",
     "image_bg": "ch2_01_01\nch2_01_02\nch2_01_03\nch2_01_04", "image_icon": "ch4_01", "image_cell": "ch5_01", "ending_id": 1},
    {"id": 6, "image_default": "ch1_06_01\nch1_06_02\nch1_06_03\nch1_06_04",
     "image_bg": "ch2_06_01\nch2_06_02\nch2_06_03\nch2_06_04", "image_icon": "ch4_06", "image_cell": "ch5_06", "ending_id": 2}
  ],
  "ending": [{"id": 1}, {"id": 2}, {"id": 9}],
  "food": [{"id": 1, "name_en": "Daikon radish", "name_jp": "大根"}, {"id": 4, "name_en": "Chikuwa"}]
})";
// Character 1 here has look 21, and endings 1 and 5 become 101 and 105. No character refers to
// ending 5, nor to ending 9 in the main data, yet a picture is expected for both.
const char* kAdditionalData = R"({
  "character": [
    {"id": 1, "image_default": "ch1_21_01\nch1_21_02\nch1_21_03\nch1_21_04",
     "image_bg": "ch2_21_01\nch2_21_02\nch2_21_03\nch2_21_04", "image_icon": "ch4_21", "image_cell": "ch5_21", "ending_id": 1}
  ],
  "ending": [{"id": 1}, {"id": 5}]
})";

// The language folders at the head of the asset paths.
const std::vector<std::string> kLangs = {"Jp", "Cn", "Tw", "Kr", "En"};

// Pads to at least two digits: 6 gives "06", while 101 stays "101".
std::string Two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The generator runs three times for the whole suite, and the tests share the results. Tests that
// write more files use other paths under `base_`, so that the compared roots stay as generated.
class ArtgenRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base_ = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(base_);
        WriteAll(base_ / "data/masterData.json", kMainData);
        WriteAll(base_ / "data/additionalData_1.json", kAdditionalData);
        fs::create_directories(base_ / "nodata");
        // The single | makes all three runs happen, where || would stop at the first failure; the
        // result is 0 only if all succeed. Root b uses one job, so comparing it with a also shows
        // whether the job setting changes the output.
        status_ = RunArtgen("--root '" + (base_ / "a").string() + "' --data '" +
                            (base_ / "data").string() + "'") |
                  RunArtgen("--root '" + (base_ / "b").string() + "' --data '" +
                            (base_ / "data").string() + "' --jobs 1") |
                  RunArtgen("--root '" + (base_ / "fallback").string() + "' --data '" +
                            (base_ / "nodata").string() + "'");
    }
    static void TearDownTestSuite() { fs::remove_all(base_); }

    static fs::path Pic(const std::string& root, const std::string& path) {
        return base_ / root / (path + ".png");
    }

    static inline fs::path base_;
    // Starts at -1, so the tests' first assertion fails unless the setup ran and succeeded.
    static inline int status_ = -1;
};

TEST_F(ArtgenRun, EveryNameOfTheNamingRuleExistsAtItsSize) {
    ASSERT_EQ(status_, 0);
    const std::string chara = "Common/Textures/chara/", oden = "Common/Textures/oden/",
                      bg = "Common/Textures/bg/";
    // The expected paths are gathered first and checked in one loop, so one wrong picture does not
    // hide the others.
    std::map<std::string, std::pair<int, int>> expected;
    // Looks 1 and 6 come from the main data; 21 is the additional cast's id 1 plus 20.
    for (int look : {1, 6, 21}) {
        for (int l = 1; l <= 4; ++l) {
            expected[chara + "ch1_" + Two(look) + "_" + Two(l)] = {260, 420};
            expected[chara + "ch2_" + Two(look) + "_" + Two(l)] = {600, 400};
        }
        expected[chara + "ch4_" + Two(look)] = {128, 128};
        expected[chara + "ch5_" + Two(look)] = {200, 260};
    }
    // Number 00 belongs to no character in the data, but its pictures must exist too.
    expected[chara + "ch5_00"] = {200, 260};
    expected[chara + "ch4_00"] = {128, 128};
    expected[chara + "ch3_00"] = {260, 420};
    // 1, 2 and 9 are main endings; 101 and 105 are the additional 1 and 5 plus 100.
    for (int e : {1, 2, 9, 101, 105}) expected[bg + "ending" + Two(e)] = {720, 720};
    expected[bg + "bg04_01"] = {720, 1280};
    expected[bg + "main_bg"] = {720, 1280};
    expected[bg + "title_bg"] = {720, 1280};
    // Every food of the standard eighteen, even those the data does not list yet.
    for (int f = 1; f <= 18; ++f) {
        expected[oden + "od1_" + Two(f) + "_01"] = {128, 128};
        expected[oden + "od1_" + Two(f) + "_02"] = {128, 128};
        for (const auto& lang : kLangs) {
            expected[lang + "/Textures/oden/od0_01_" + Two(f)] = {200, 200};
            expected[lang + "/Textures/oden/od0_02_" + Two(f)] = {200, 200};
        }
    }
    // For these two kinds the test asks only for the foods listed in the data, ids 1 and 4.
    for (int f : {1, 4}) {
        expected[oden + "od2_01_" + Two(f)] = {320, 320};
        expected[oden + "od3_" + Two(f)] = {96, 96};
    }
    for (int k = 0; k <= 6; ++k) {
        expected["Common/Textures/balloon/balloon" + Two(k)] = {240, 176};
        expected["Common/Textures/balloon/textindex" + Two(k)] = {300, 56};
    }
    expected["Common/Textures/balloon/balloonxx"] = {240, 176};
    for (const auto& lang : kLangs)
        for (int l = 1; l <= 4; ++l)
            expected[lang + "/Textures/system/level_" + Two(l)] = {180, 44};
    for (int d = 0; d <= 9; ++d)
        expected["Common/Textures/ui/digit_" + std::to_string(d)] = {44, 60};
    expected["Common/Textures/oden/pot"] = {600, 330};

    for (const auto& [path, size] : expected) {
        SCOPED_TRACE(path);
        // A missing file has size {0, 0}, so this one check covers both existence and size.
        EXPECT_EQ(PngSize(Pic("a", path)), size);
    }
    // The additional cast never lands on the main cast's numbers.
    EXPECT_FALSE(fs::exists(Pic("a", chara + "ch1_01_01").parent_path() / "ch1_02_01.png"));
    // The main data has no ending 5, so this file could only come from the additional cast's
    // ending 5 drawn without its offset of 100.
    EXPECT_FALSE(fs::exists(Pic("a", bg + "ending05")));
}

TEST_F(ArtgenRun, MissingDataFallsBackToTheStandardCast) {
    ASSERT_EQ(status_, 0);
    const std::string chara = "Common/Textures/chara/";
    // The names reach up to look 10 in the main cast and look 26, that is 6 + 20, in the
    // additional one.
    for (const char* name : {"ch1_01_01", "ch1_10_04", "ch2_10_04", "ch4_10", "ch5_10", "ch1_21_01",
                             "ch1_26_04", "ch5_26"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::exists(Pic("fallback", chara + name)));
    }
    EXPECT_TRUE(fs::exists(Pic("fallback", "Common/Textures/bg/ending01")));
    EXPECT_TRUE(fs::exists(Pic("fallback", "Common/Textures/bg/ending101")));
}

TEST_F(ArtgenRun, PicturesLaidOverOthersHaveTransparentCorners) {
    ASSERT_EQ(status_, 0);
    // Standing guests behind the counter, food over the broth, balloons over the street.
    for (const char* path : {"Common/Textures/chara/ch1_06_02", "Common/Textures/oden/od1_03_01",
                             "Common/Textures/oden/od1_03_02", "Common/Textures/balloon/balloon06",
                             "Common/Textures/chara/ch4_01", "Common/Textures/ui/coin"}) {
        SCOPED_TRACE(path);
        // One corner pixel stands for the background; alpha 0 is fully transparent, and -1 from an
        // unreadable file fails as well.
        EXPECT_EQ(AlphaAt(Pic("a", path), 0, 0), 0);
    }
    // Full-screen backgrounds are opaque.
    EXPECT_EQ(AlphaAt(Pic("a", "Common/Textures/bg/main_bg"), 0, 0), 255);
    // (300, 200) is the middle of this 600 by 400 picture.
    EXPECT_EQ(AlphaAt(Pic("a", "Common/Textures/chara/ch2_01_01"), 300, 200), 255);
}

TEST_F(ArtgenRun, TwoRunsGiveIdenticalFiles) {
    ASSERT_EQ(status_, 0);
    size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(base_ / "a")) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), base_ / "a");
        SCOPED_TRACE(rel.string());
        // Checked first and fatally, since a missing file would read as an empty string.
        ASSERT_TRUE(fs::exists(base_ / "b" / rel));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw picture bytes.
        EXPECT_TRUE(ReadAll(e.path()) == ReadAll(base_ / "b" / rel));
        ++count;
    }
    // The loop above finds files missing from b; comparing the counts also finds extra ones there.
    size_t countB = 0;
    for (const auto& e : fs::recursive_directory_iterator(base_ / "b"))
        if (e.is_regular_file()) ++countB;
    EXPECT_EQ(count, countB);
}

TEST_F(ArtgenRun, ContactSheetCoversARootAndRefusesAnEmptyOne) {
    ASSERT_EQ(status_, 0);
    fs::path sheet = base_ / "sheet.png";
    ASSERT_EQ(RunArtgen("--contact-sheet '" + sheet.string() + "' --root '" +
                        (base_ / "a").string() + "' --only balloon"),
              0);
    auto [w, h] = PngSize(sheet);
    // The 15 are seven balloons, seven text indexes and balloonxx. A missing sheet would give a
    // width of 0 and fail here.
    EXPECT_GT(w, 1000);  // 15 balloon pictures side by side
    EXPECT_GT(h, 100);
    // The nodata directory was created empty and never used as a root, so there is nothing to
    // show: the run must fail and leave no sheet behind.
    EXPECT_NE(RunArtgen("--contact-sheet '" + (base_ / "none.png").string() + "' --root '" +
                        (base_ / "nodata").string() + "'"),
              0);
    EXPECT_FALSE(fs::exists(base_ / "none.png"));
}

}  // namespace

// The cast file decides how a look number is drawn, and a cast with a word the generator
// does not know is refused with the entry and the word named, so no guest is drawn with a
// default by mistake.
TEST_F(ArtgenRun, CastFileDrawsItsLooksAndRefusesUnknownWords) {
    ASSERT_EQ(status_, 0);
    // Limiting the runs to one picture keeps them short, and the same data as root a is used.
    const std::string only = " --only chara/ch1_21_02 --data '" + (base_ / "data").string() + "'";
    const fs::path good = base_ / "cast/good.json";
    WriteAll(good, R"({"cast": [{"look": 21, "age": 71, "sex": "male", "hair": "short",
        "hair_colour": "#E4E1DC", "outfit": "vest", "props": ["glasses", "loupe"]}]})");
    ASSERT_EQ(RunArtgen("--root '" + (base_ / "cast/root").string() + "' --cast '" + good.string() +
                        "'" + only),
              0);
    const std::string face = "Common/Textures/chara/ch1_21_02";
    // Root a drew this look from the same data without a cast file, so a difference comes from the
    // cast entry.
    EXPECT_NE(ReadAll(Pic("cast/root", face)), ReadAll(Pic("a", face)));

    // The first four rows hold one entry each with a single mistake. The last holds two entries,
    // which only together break the rule that a look is listed once.
    const struct {
        const char* entry;
        const char* named;
    } bad[] = {
        {R"({"look": 21, "age": 30, "sex": "robot"})", "unknown sex \"robot\""},
        {R"({"look": 21, "age": 30, "props": ["monocle"]})", "unknown prop \"monocle\""},
        {R"({"look": 21, "age": 30, "cloth": "blue"})", "cloth must be a colour"},
        {R"({"look": 21, "sex": "female"})", "age must be a whole number"},
        {R"({"look": 21, "age": 30}, {"look": 21, "age": 31})", "look 21: listed twice"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.entry);
        const fs::path file = base_ / "cast/bad.json", err = base_ / "cast/stderr.txt";
        // The row's text is placed inside the list brackets, so a row with a comma between two
        // objects becomes two cast entries.
        WriteAll(file, std::string(R"({"cast": [)") + c.entry + "]}");
        // RunArtgen throws the error output away, so this command is built by hand to keep it in a
        // file.
        std::string cmd = "'" + kExe + "' --root '" + (base_ / "cast/bad").string() + "' --cast '" +
                          file.string() + "'" + only + " >/dev/null 2>'" + err.string() + "'";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        // The message must name the offending word or look, not merely report a failure.
        EXPECT_NE(ReadAll(err).find(c.named), std::string::npos) << ReadAll(err);
    }
}
