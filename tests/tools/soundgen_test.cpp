// The sound generator run as the build runs it: files, formats, lengths, levels, loop
// joins and byte-for-byte repeatability.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef SOUNDGEN_EXE
// The build may name the executable itself; otherwise the usual place in the build tree is used.
const std::string kExe = SOUNDGEN_EXE;
#else
const std::string kExe = std::string(ODEN_BINARY_DIR) + "/tools/soundgen/soundgen";
#endif

// A file that cannot be opened gives an empty vector, which ParseWav then refuses as too short.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100. There is no bounds check, so the
// caller must make sure that at + 1 is inside the vector.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
// Low half first. U16 returns an unsigned 32-bit value, so shifting the high half by 16 cannot
// overflow a signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// The game's loader expects plain 16-bit PCM with the canonical 44-byte header.
struct Wav {
    uint32_t channels = 0, rate = 0;
    std::vector<std::vector<int16_t>> samples;  // per channel
    // All channels have the same length, so the first one is enough. The empty check also avoids
    // dividing by a rate of 0 in a Wav that was never filled.
    double Seconds() const { return samples.empty() ? 0 : double(samples[0].size()) / rate; }
};

::testing::AssertionResult ParseWav(const std::vector<uint8_t>& b, Wav& w) {
    auto fail = [](const char* what) { return ::testing::AssertionFailure() << what; };
    // Must come first: the header checks below read fixed offsets up to byte 43.
    if (b.size() < 44) return fail("shorter than a WAV header");
    if (std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return fail("not RIFF/WAVE with a leading fmt chunk");
    // The RIFF size leaves out its own 8 bytes of tag and length.
    if (U32(b, 4) != b.size() - 8) return fail("RIFF size does not match the file size");
    // A fmt chunk of 16 bytes, format tag 1 for PCM, and 16 bits per sample.
    if (U32(b, 16) != 16 || U16(b, 20) != 1 || U16(b, 34) != 16) return fail("not 16-bit PCM");
    w.channels = U16(b, 22);
    w.rate = U32(b, 24);
    // Also keeps a zero out of the divisor when the frames are counted below.
    if (w.channels < 1 || w.channels > 2) return fail("channel count not 1 or 2");
    if (w.rate != 44100 && w.rate != 22050) return fail("sample rate not 44100 or 22050");
    // Both fields follow from the others: stereo at 44100 needs 44100 * 2 * 2 = 176400 bytes per
    // second and blocks of 4 bytes.
    if (U32(b, 28) != w.rate * w.channels * 2 || U16(b, 32) != w.channels * 2)
        return fail("byte rate or block align wrong");
    // The data must fill the rest of the file exactly, so a file with further chunks before or
    // after it is refused.
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || U32(b, 40) != b.size() - 44)
        return fail("data chunk missing or its size wrong");
    size_t frames = (b.size() - 44) / (2 * w.channels);
    w.samples.assign(w.channels, std::vector<int16_t>(frames));
    // Samples are interleaved by frame: in stereo, frame 3 of channel 1 starts at 44 + (3 * 2 + 1)
    // * 2 = 58. The cast restores the sign, so 0xFFFF becomes -1.
    for (size_t i = 0; i < frames; ++i)
        for (uint32_t c = 0; c < w.channels; ++c)
            w.samples[c][i] = static_cast<int16_t>(U16(b, 44 + (i * w.channels + c) * 2));
    return ::testing::AssertionSuccess();
}

// Decibels relative to full scale: 32768 gives 0 and 16384 about -6. Silence has no logarithm, so
// it gets -200, far below every limit used here.
double Db(double linear) { return linear <= 0 ? -200.0 : 20.0 * std::log10(linear / 32768.0); }

// Widening to int matters for -32768, whose absolute value does not fit in 16 bits.
int PeakOf(const Wav& w) {
    int p = 0;
    for (const auto& ch : w.samples)
        for (int16_t s : ch) p = std::max(p, std::abs(int(s)));
    return p;
}

// Pools the samples of all channels into one level; a Wav without samples gives 0.
double RmsOf(const Wav& w) {
    double sum = 0;
    size_t n = 0;
    for (const auto& ch : w.samples)
        for (int16_t s : ch) sum += double(s) * s, ++n;
    return n ? std::sqrt(sum / n) : 0;
}

// The arguments reach the shell as they are, so callers quote their own paths. The log is
// overwritten by each run and holds both output streams. A shell that did not exit normally yields
// -1.
int RunSoundgen(const std::string& args, const fs::path& log) {
    std::string cmd = "\"" + kExe + "\" " + args + " >\"" + log.string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadText(const fs::path& p) {
    auto b = ReadBytes(p);
    return {b.begin(), b.end()};
}

// The music flag selects the loop check instead of the silent-edge check, and the side a file
// takes in the level comparison.
struct Expected {
    const char* file;
    double minSeconds, maxSeconds;
    bool music;
};

// Keep the entries sorted by path: the list is compared in this order with the sorted list of
// files found on disk.
const Expected kFiles[] = {
    {"BGM/bgm_00.wav", 30, 90, true},   {"BGM/bgm_01.wav", 30, 90, true},
    {"BGM/bgm_02.wav", 30, 90, true},   {"BGM/bgm_03.wav", 30, 90, true},
    {"BGM/bgm_04.wav", 30, 90, true},   {"BGM/bgm_05.wav", 30, 90, true},
    {"SE/se_00.wav", 1.2, 1.8, false},                                       // splash chime
    {"SE/se_01.wav", 0.03, 0.3, false}, {"SE/se_02.wav", 0.03, 0.3, false},  // clicks
    {"SE/se_03.wav", 0.15, 0.8, false}, {"SE/se_04.wav", 0.1, 0.8, false},
    {"SE/se_05.wav", 0.08, 0.8, false}, {"SE/se_06.wav", 0.1, 1.0, false},
    {"SE/se_07.wav", 0.1, 1.0, false},  {"SE/se_08.wav", 0.4, 2.0, false},
    {"SE/se_09.wav", 0.3, 1.5, false},  {"SE/se_10.wav", 0.4, 1.5, false},
    {"SE/se_11.wav", 0.4, 1.5, false},  {"SE/se_12.wav", 0.8, 2.5, false},
    {"SE/se_13.wav", 0.3, 1.5, false},  {"SE/se_14.wav", 0.05, 0.4, false},
    {"SE/se_15.wav", 0.4, 2.0, false},
};

// The tests share the output folder "a" and only read it; whatever else they produce goes beside
// it under the same root.
class SoundgenTest : public ::testing::Test {
protected:
    // Generating takes seconds, so each test process does it once.
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The root must exist by now, because the shell opens the log inside it. The exit code is
        // only stored here and judged in SetUp.
        rc_ = RunSoundgen("\"" + (root_ / "a").string() + "\" --jobs 3", root_ / "a.log");
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // A failed generation stops each test before its body and shows the generator's own log
    // instead of a string of missing files.
    void SetUp() override { ASSERT_EQ(rc_, 0) << ReadText(root_ / "a.log"); }
    static fs::path Sounds(const char* run) { return root_ / run / "Common" / "Sounds"; }

    static inline fs::path root_;
    static inline int rc_ = -1;
};

TEST_F(SoundgenTest, WritesExactlyTheExpectedFilesIdenticallyOnEveryRun) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(Sounds("a")))
        if (e.is_regular_file())
            found.push_back(fs::relative(e.path(), Sounds("a")).generic_string());
    // Directory iteration has no defined order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> wanted;
    for (const auto& f : kFiles) wanted.push_back(f.file);
    EXPECT_EQ(found, wanted);  // also: no leftover partial files
    // A second run on one thread must not differ from the run on several.
    ASSERT_EQ(RunSoundgen("\"" + (root_ / "b").string() + "\" --jobs 1", root_ / "b.log"), 0)
        << ReadText(root_ / "b.log");
    // Comparing inside EXPECT_TRUE keeps a failure down to the file name instead of printing
    // bytes.
    for (const auto& f : kFiles)
        EXPECT_TRUE(ReadBytes(Sounds("a") / f.file) == ReadBytes(Sounds("b") / f.file))
            << f.file << " differs";
}

TEST_F(SoundgenTest, EachFileIsPcmOfItsLengthWithHeadroomAndCleanEdges) {
    uintmax_t total = 0;
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        auto bytes = ReadBytes(Sounds("a") / f.file);
        total += bytes.size();
        Wav w;
        ASSERT_TRUE(ParseWav(bytes, w));
        EXPECT_GE(w.Seconds(), f.minSeconds);
        EXPECT_LE(w.Seconds(), f.maxSeconds);
        // The two limits allow a highest sample between about 8231 and 29204 out of 32768. A
        // silent file comes out at -200 and fails the lower one.
        double peak = Db(PeakOf(w));
        EXPECT_LE(peak, -1.0) << "too hot, risks clipping";
        EXPECT_GE(peak, -12.0) << "too quiet";
        for (const auto& ch : w.samples) {
            size_t n = ch.size();
            if (f.music) {
                // A seamless loop: the step across the join is no bigger than the
                // steps next to it.
                int local = 0;
                // Takes the largest of the 63 steps after the start and the 63 before the end. The
                // last pass reads ch[n - 64], so the channel needs at least 64 samples, which the
                // minimum music length far exceeds.
                for (size_t i = 1; i < 64; ++i)
                    local = std::max(
                        {local, std::abs(ch[i] - ch[i - 1]), std::abs(ch[n - i] - ch[n - i - 1])});
                EXPECT_LE(std::abs(ch[0] - ch[n - 1]), local) << "loop join clicks";
            } else {
                // An effect starts from and returns to silence, so its edge samples are themselves
                // the jump. A value of 8 is about -72 dB.
                EXPECT_LE(std::abs(int(ch[0])), 8) << "starts with a click";
                EXPECT_LE(std::abs(int(ch[n - 1])), 8) << "ends with a click";
            }
        }
    }
    // The length limits alone do not ensure this: 90 s of stereo at 44100 is already about 15.9
    // MB, and there are six music files.
    EXPECT_LT(total, 40u * 1024 * 1024);
}

TEST_F(SoundgenTest, MusicSitsUnderTheEffects) {
    // The music is held back until the loop ends, because its limits depend on all the effects and
    // the table lists the music first.
    double effectRms = 0, effectPeakMin = 1e9;
    int effects = 0;
    std::vector<std::pair<std::string, Wav>> music;
    for (const auto& f : kFiles) {
        Wav w;
        ASSERT_TRUE(ParseWav(ReadBytes(Sounds("a") / f.file), w)) << f.file;
        if (f.music) {
            music.emplace_back(f.file, std::move(w));
        } else {
            // Averages the decibel values, not the samples, so a long effect weighs no more than a
            // short click: -20 and -10 give -15.
            effectRms += Db(RmsOf(w));
            effectPeakMin = std::min(effectPeakMin, Db(PeakOf(w)));
            ++effects;
        }
    }
    effectRms /= effects;
    for (const auto& [name, w] : music) {
        // Even the loudest moment of a track must stay below the peak of the quietest effect.
        EXPECT_LT(Db(PeakOf(w)), effectPeakMin) << name;
        EXPECT_LE(Db(RmsOf(w)), effectRms - 3.0)
            << name << " is not clearly quieter than the effects";
    }
}

// Not part of the fixture, so it does not need the slow generation and works in a folder of its
// own.
TEST(SoundgenCli, RefusesBadUseWithAMessage) {
    fs::path dir = fs::temp_directory_path() / ("soundgen_cli_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "broken");
    std::ofstream(dir / "broken" / "junk.wav") << "not a wave file";
    struct Case {
        std::string args;
        int rc;
        std::string message;
    };
    // Exit code 2 stands for a wrong command line, 1 for a folder that --stats cannot measure.
    const Case cases[] = {
        {"", 2, "usage"},
        {"--frobnicate", 2, "unknown option '--frobnicate'"},
        {"\"" + dir.string() + "/out\" --jobs 0", 2, "--jobs needs a positive number"},
        {"--stats \"" + (dir / "empty").string() + "\"", 1, "no .wav files"},
        {"--stats \"" + (dir / "broken").string() + "\"", 1, "junk.wav: not a RIFF/WAVE file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunSoundgen(c.args, dir / "log"), c.rc);
        EXPECT_NE(ReadText(dir / "log").find(c.message), std::string::npos)
            << ReadText(dir / "log");
    }
    // The case with --jobs 0 names this folder, so its absence shows that the arguments are
    // refused before anything is written.
    EXPECT_FALSE(fs::exists(dir / "out"));
    fs::remove_all(dir);
}

// Passes the top output folder, so the tool has to find the files in the subfolders and print
// their names with the BGM or SE part.
TEST_F(SoundgenTest, StatsListEveryFileWithItsLevels) {
    fs::path log = root_ / "stats.log";
    ASSERT_EQ(RunSoundgen("--stats \"" + (root_ / "a").string() + "\"", log), 0);
    std::string text = ReadText(log);
    for (const auto& f : kFiles) EXPECT_NE(text.find(f.file), std::string::npos) << f.file;
    EXPECT_NE(text.find("peak dB"), std::string::npos);
}

}  // namespace
