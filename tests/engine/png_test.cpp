/*
 * Writes small pictures to a temporary folder, reads them back and compares pixels, covering
 * padded rows, refused arguments and unreadable files. Failures are judged by the return value,
 * the last logged error and the number of files in the folder, which also reveals leftovers from a
 * write that went through a temporary file.
 */
#include "engine/png.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"

namespace engine {
namespace {

using testing::ScratchDir;

// Silences the log while failures are provoked on purpose; LastError is still expected to hold the
// message.
struct QuietLog {
    QuietLog() { Log::SetQuiet(true); }
    ~QuietLog() { Log::SetQuiet(false); }
};

size_t FilesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(Png, RoundTripKeepsEveryPixelAndReplacesTheFile) {
    ScratchDir dir;
    const std::string path = dir.File("shot.png");
    ScratchDir::Write(path, "an older file that must be replaced");

    // 3 × 2 pixels, rows padded to 16 bytes with junk that must not leak into the picture.
    const int width = 3, height = 2, pitch = 16;
    // The alpha values include 0 under a full blue, so the colour of a transparent pixel must
    // survive unchanged.
    const uint8_t expected[height][width][4] = {
        {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
        {{10, 20, 30, 40}, {255, 255, 255, 255}, {0, 0, 0, 1}},
    };
    std::vector<uint8_t> buffer(size_t(pitch) * height, 0xAB);
    for (int y = 0; y < height; ++y) {
        // Copies the 12 bytes of real pixels in a row and leaves its last 4 as junk.
        std::memcpy(buffer.data() + y * pitch, expected[y], sizeof expected[y]);
    }
    ASSERT_TRUE(WritePng(path, width, height, buffer.data(), pitch));

    PngImage image = ReadPng(path);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    // The picture read back has no row padding: 3 * 2 * 4 = 24 bytes.
    ASSERT_EQ(image.rgba.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(image.rgba.data(), expected, sizeof expected), 0);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);  // no temporary file left behind
}

TEST(Png, BadArgumentsAndUnwritablePathsWriteNothing) {
    QuietLog quiet;
    ScratchDir dir;
    const std::vector<uint8_t> pixels(64, 0x80);
    struct Case {
        const char* name;
        std::string path;
        int width, height, pitch;
        const uint8_t* data;
    };
    // Each case breaks one condition. Two pixels take 8 bytes, so a pitch of 7 is one short; the
    // last case has valid sizes but no folder to write into.
    const std::vector<Case> cases = {
        {"zero width", dir.File("a.png"), 0, 2, 8, pixels.data()},
        {"negative height", dir.File("b.png"), 2, -1, 8, pixels.data()},
        {"no pixels", dir.File("c.png"), 2, 2, 8, nullptr},
        {"pitch shorter than a row", dir.File("d.png"), 2, 2, 7, pixels.data()},
        {"missing folder", dir.File("missing/e.png"), 2, 2, 8, pixels.data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WritePng(c.path, c.width, c.height, c.data, c.pitch));
        // Every case uses its own file name, so an error left over from the case before can't
        // satisfy this.
        EXPECT_NE(Log::LastError().find(c.path), std::string::npos) << Log::LastError();
    }
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

TEST(Png, UnreadableFilesGiveAnEmptyPicture) {
    QuietLog quiet;
    ScratchDir dir;
    ScratchDir::Write(dir.File("junk.png"), "not a picture");
    EXPECT_TRUE(ReadPng(dir.File("junk.png")).Empty());
    EXPECT_TRUE(ReadPng(dir.File("missing.png")).Empty());
    EXPECT_NE(Log::LastError().find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
