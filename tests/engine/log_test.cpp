/*
 * Runs the static log against a real file in a temporary folder and judges it by the bytes left on
 * disk: permissions, size and the move to a ".1" file. Both tests log inside an inner block, so
 * the guard has detached the log before the files are read back.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/scratch_dir.hpp"

namespace engine {
namespace {

using testing::ScratchDir;

// Redirects and silences the log for one scope. The settings are static, so leaving them behind
// would carry over into later tests.
struct LogFile {
    explicit LogFile(const std::string& path) {
        Log::SetQuiet(true);
        Log::SetFile(path);
    }
    ~LogFile() {
        Log::SetFile("");
        Log::SetQuiet(false);
    }
};

TEST(LogTest, TheFileIsThePlayersAloneAndKeepsAtMostTwoFulls) {
    ScratchDir dir;
    const std::string path = dir.File("oden.log");
    // With this mask a plainly created file would come out as 0644, so the 0600 expected below has
    // to come from the log itself.
    const mode_t old = umask(022);
    const std::string filler(1000, 'x');
    int written = 0;
    {
        LogFile file(path);
        // Enough lines for two rotations.
        for (; written < int(2.5 * double(Log::kFileBytes) / 1000); ++written)
            Log::Info("line " + std::to_string(written) + " " + filler);
    }
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string current = ScratchDir::Read(path), previous = ScratchDir::Read(path + ".1");
    EXPECT_LE(int64_t(current.size()), Log::kFileBytes);
    EXPECT_LE(int64_t(previous.size()), Log::kFileBytes);
    EXPECT_GT(int64_t(previous.size()), Log::kFileBytes - 2000) << "the older file was full";
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    // The newest line is in the current file, and the two files follow on from each other.
    EXPECT_NE(current.find("line " + std::to_string(written - 1) + " "), std::string::npos);
    // The prefix is 12 characters long, so stoi starts at the number and stops at the space before
    // the filler.
    const size_t lastOld = previous.rfind("[info] line ");
    ASSERT_NE(lastOld, std::string::npos);
    const int lastOldNumber = std::stoi(previous.substr(lastOld + 12));
    // A search from position 0 matches only at the very start, so no line may be lost between the
    // files.
    EXPECT_EQ(current.rfind("[info] line " + std::to_string(lastOldNumber + 1) + " ", 0), 0u);
}

TEST(LogTest, AFullFileFromAnEarlierRunIsSetAsideAtOnce) {
    ScratchDir dir;
    const std::string path = dir.File("oden.log");
    ScratchDir::Write(path, std::string(size_t(Log::kFileBytes), 'o'));
    {
        LogFile file(path);
        Log::Error("new run");
    }
    EXPECT_EQ(ScratchDir::Read(path), "[error] new run\n");
    EXPECT_EQ(ScratchDir::Read(path + ".1").size(), size_t(Log::kFileBytes));
}

}  // namespace
}  // namespace engine
