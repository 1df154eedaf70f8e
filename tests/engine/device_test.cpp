#include "engine/device.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Saves the variables the folders depend on and puts them back afterwards.
class DeviceDirs : public ::testing::Test {
protected:
    // Runs after the members are initialised, so home already has its path here.
    DeviceDirs() {
        for (const char* name : kNames) {
            const char* v = getenv(name);
            // Copied before unsetenv, which may invalidate the pointer from getenv. An unset
            // variable is kept as nullopt, apart from one set to an empty string, so each comes
            // back as it was.
            _saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(name);
        }
        // Has to follow the loop, which unsets HOME as well.
        setenv("HOME", home.c_str(), 1);
    }
    ~DeviceDirs() override {
        for (const auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    ScratchDir dir;
    // Built from dir, so it must stay declared after it.
    std::string home = dir.File("home");

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                             "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST_F(DeviceDirs, DataAndCacheFollowXdgAndAreCreated) {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    setenv("XDG_CACHE_HOME", dir.File("cache").c_str(), 1);
    EXPECT_EQ(Device::DataDir(), dir.File("data/oden"));
    EXPECT_EQ(Device::CacheDir(), dir.File("cache/oden"));
    // The test makes neither folder itself; asking for the path must have created it.
    EXPECT_TRUE(fs::is_directory(dir.File("data/oden")));
    EXPECT_TRUE(fs::is_directory(dir.File("cache/oden")));
    EXPECT_EQ(Device::StoreFilePath(), dir.File("data/oden/prefs.sqlite3"));
    EXPECT_EQ(Device::LogFilePath(), dir.File("data/oden/oden.log"));
}

// Covers both reasons for falling back: the data variable is relative, and the cache variable was
// left unset by the fixture.
TEST_F(DeviceDirs, DataAndCacheFallBackToHomeWhenUnsetOrRelative) {
    setenv("XDG_DATA_HOME", "relative/data", 1);  // relative values are ignored
    EXPECT_EQ(Device::DataDir(), home + "/.local/share/oden");
    EXPECT_EQ(Device::CacheDir(), home + "/.cache/oden");
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/oden"));
    EXPECT_TRUE(fs::is_directory(home + "/.cache/oden"));
    // Had the relative value been used, the folder would have appeared in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DeviceDirs, PicturesDirSources) {
    struct Case {
        const char* name;
        std::string env;       // XDG_PICTURES_DIR, if not empty
        std::string userDirs;  // contents of ~/.config/user-dirs.dirs, if not empty
        std::string expected;
    };
    const std::string abs = dir.File("elsewhere/pics");
    const std::vector<Case> cases = {
        {"environment first", dir.File("env-pics"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         dir.File("env-pics")},
        {"user-dirs relative to home", "",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home + "/Bilder"},
        {"user-dirs absolute with escapes", "", "XDG_PICTURES_DIR=\"" + abs + "/my\\\"pics\"\n",
         abs + "/my\"pics"},
        {"user-dirs malformed", "", "XDG_PICTURES_DIR=$HOME/Bilder\n", home + "/Pictures"},
        {"nothing configured", "", "", home + "/Pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty home. Otherwise "nothing configured" would still find the
        // malformed user-dirs file, and a Pictures folder left by the case before it.
        fs::remove_all(home);
        fs::create_directories(home + "/.config");
        if (!c.userDirs.empty()) ScratchDir::Write(home + "/.config/user-dirs.dirs", c.userDirs);
        // Unsetting also removes the value that an earlier case set.
        if (c.env.empty())
            unsetenv("XDG_PICTURES_DIR");
        else
            setenv("XDG_PICTURES_DIR", c.env.c_str(), 1);
        EXPECT_EQ(Device::PicturesDir(), c.expected);
        // Must come after the call above, which is what creates the folder.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // XDG_CONFIG_HOME moves the user-dirs file.
    unsetenv("XDG_PICTURES_DIR");
    fs::create_directories(dir.File("config"));
    ScratchDir::Write(dir.File("config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    // Fotos instead of Pictures shows that the moved file was read; $HOME inside it still means
    // the home folder, not the config folder.
    EXPECT_EQ(Device::PicturesDir(), home + "/Fotos");
}

TEST(DeviceUrl, OnlyPlainHttpLinksAreOpenable) {
    // Shell characters such as ; | ` and $ are accepted, because the link is handed over as one
    // argument.
    for (const char* ok :
         {"https://example.com", "http://example.com/a/b?c=d&e=f#g", "HTTPS://EXAMPLE.COM/",
          "https://example.com/%E3%81%8A", "https://example.com/a;b&c|d`e`$(f)"}) {
        EXPECT_TRUE(Device::IsOpenableUrl(ok)) << ok;
    }
    // Refused are a missing host or slash, other schemes, a leading space or dash, blanks and
    // control characters, and raw non-ASCII text; its percent-encoded form is accepted above.
    for (std::string bad :
         {"", "https://", "http:/example.com", "ftp://example.com", "file:///etc/passwd",
          "javascript:alert(1)", "httpsx://example.com", " https://example.com",
          "-https://example.com", "https://example.com/a b", "https://example.com/\n",
          "https://example.com/\t", "https://example.com/\x7f", "https://例え.jp"}) {
        EXPECT_FALSE(Device::IsOpenableUrl(bad)) << bad;
    }
    // The explicit length keeps the zero byte in the string: 20 characters of link plus the zero
    // make 21, and the x is left off. Without it the string would end at the zero and be a plain,
    // openable link.
    EXPECT_FALSE(Device::IsOpenableUrl(std::string("https://example.com/\0x", 21)));
}

class DeviceSpawn : public ::testing::Test {
protected:
    DeviceSpawn() {
        // Captures this, so the destructor must take the spawner out again before calls and
        // spawnWorks are gone.
        Device::SetSpawner([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return spawnWorks;
        });
        Log::SetQuiet(true);
    }
    ~DeviceSpawn() override {
        Device::SetSpawner(nullptr);
        Log::SetQuiet(false);
    }
    std::vector<std::vector<std::string>> calls;
    // Read at each call, so a test can change the outcome halfway through.
    bool spawnWorks = true;
};

TEST_F(DeviceSpawn, OpenUrlPassesTheLinkAsOneArgument) {
    const std::string url = "https://example.com/a;b&c|d`e`$(f)";
    EXPECT_TRUE(Device::OpenUrl(url));
    ASSERT_EQ(calls.size(), 1u);
    // Exactly two arguments: the special characters neither split the link nor get escaped.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(DeviceSpawn, RefusedLinksAndFailedStartsReturnFalse) {
    EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
    // The link is turned down before the spawner is reached.
    EXPECT_TRUE(calls.empty());
    // The refusal is still kept as the last error, link included, although the log is quiet.
    EXPECT_NE(Log::LastError().find("file:///etc/passwd"), std::string::npos);

    // Now the link is acceptable and the start itself fails. The one recorded call also shows that
    // it is not tried again.
    spawnWorks = false;
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
    EXPECT_EQ(calls.size(), 1u);
}

// Uses the real spawner: a program found by name, a path that does not exist, and an empty
// argument list, which has no program to start.
TEST(DeviceSpawnReal, ReportsWhetherTheProgramStarted) {
    EXPECT_TRUE(Device::Spawn({"true"}));
    EXPECT_FALSE(Device::Spawn({"/nonexistent/oden-no-such-program"}));
    EXPECT_FALSE(Device::Spawn({}));
}

}  // namespace
}  // namespace engine
