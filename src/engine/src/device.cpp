/*
 * Finds the per-user folders and starts outside programs to open links and files. Folder lookups
 * prefer an absolute XDG variable, fall back to a path under the home folder, and create the
 * result before returning it. Opening checks its argument first, then hands an argument list to
 * the installed spawner, or to Spawn when there is none. The spawner lives in the engine state
 * behind a mutex, so it goes when that state is dropped.
 */
#include "engine/device.hpp"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/log.hpp"
#include "engine_state.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// noopener: the new tab gets no handle back to the game's page.
EM_JS(void, OpenInNewTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

// POSIX leaves this declaration to the program; Spawn passes it on so that the child inherits the
// environment.
extern char** environ;

namespace engine {
namespace fs = std::filesystem;

namespace {

// An environment value that is an absolute path, else empty.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // A relative value counts as unset, otherwise the result would depend on the current folder.
    if (!value || value[0] != '/') return {};
    return value;
}

std::string HomeDir() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    // getpwuid_r puts the strings of pw in this buffer, so pw_dir is valid only while it lives;
    // the return copies it into a string.
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    Log::Error("device: no home folder (HOME unset and no passwd entry); using the current folder");
    return ".";
}

// Returns the path even when creation fails, so a caller learns of the failure only when it uses
// the folder. A folder that already exists is no error.
std::string Ensure(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("device: cannot create \"" + dir.string() + "\": " + ec.message());
    return dir.string();
}

// With XDG_DATA_HOME=/data this gives /data; with it unset and HOME=/home/u it gives
// /home/u/.local/share.
std::string BaseDir(const char* envName, const char* homeRelative) {
    std::string base = AbsoluteEnv(envName);
    return base.empty() ? (fs::path(HomeDir()) / homeRelative).string() : base;
}

// XDG_PICTURES_DIR from a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures" or an
// absolute path in double quotes, with backslash escapes. Empty when absent or malformed.
std::string PicturesFromUserDirs(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string prefix = "XDG_PICTURES_DIR=";
    std::string found;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
        std::string quoted = line.substr(start + prefix.size());
        size_t end = quoted.find_last_not_of(" \t\r");
        if (end == std::string::npos || quoted.size() < 2 || quoted[0] != '"' ||
            quoted[end] != '"') {
            continue;
        }
        // Strips the quotes: in "$HOME/Pictures" the closing quote is at index 15, so 14
        // characters are taken from index 1.
        std::string raw = quoted.substr(1, end - 1), value;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
            value += raw[i];
        }
        // Only a whole $HOME component is replaced: $HOME/Pictures becomes /home/u/Pictures, while
        // $HOMEX/a stays as it is and fails the absolute-path test below.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            value = home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/') found = value;  // the last valid line wins
    }
    return found;
}

}  // namespace

// True means the program started, not that it succeeded. No shell is involved, so each argument
// reaches the program as written.
bool Device::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    return false;  // a page starts no programs
#endif
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the spawn call; the list must end
    // in a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno, and looks args[0] up in PATH.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return false;
    // Reap the child whenever it ends, so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {

std::mutex& SpawnerMutex() {
    static std::mutex m;
    return m;
}
Device::Spawner& SpawnerSlot() { return detail::State().spawner; }

}  // namespace

std::string Device::DataDir() {
    return Ensure(fs::path(BaseDir("XDG_DATA_HOME", ".local/share")) / "oden");
}

std::string Device::CacheDir() {
    return Ensure(fs::path(BaseDir("XDG_CACHE_HOME", ".cache")) / "oden");
}

// Tries the environment, then user-dirs.dirs, then Pictures under the home folder.
std::string Device::PicturesDir() {
    std::string dir = AbsoluteEnv("XDG_PICTURES_DIR");
    if (dir.empty()) {
        const std::string home = HomeDir();
        dir = PicturesFromUserDirs(
            fs::path(BaseDir("XDG_CONFIG_HOME", ".config")) / "user-dirs.dirs", home);
        if (dir.empty()) dir = (fs::path(home) / "Pictures").string();
    }
    return Ensure(dir);
}

std::string Device::StoreFilePath() { return (fs::path(DataDir()) / "prefs.sqlite3").string(); }

std::string Device::LogFilePath() { return (fs::path(DataDir()) / "oden.log").string(); }

bool Device::IsOpenableUrl(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            // Folds ASCII letters only, independent of locale, so the prefixes must be given in
            // lower case.
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    size_t rest;
    if (startsWithNoCase("https://"))
        rest = 8;
    else if (startsWithNoCase("http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest) return false;
    for (char c : url) {
        // Printable ASCII only: no controls, no spaces, no raw UTF-8 (links are percent-encoded).
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    }
    return true;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        std::string shown;
        // Shows at most 200 characters, with control characters as '?', so a refused link cannot
        // break up the log line.
        for (char c : url.substr(0, 200)) {
            shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
        }
        Log::Error("device: refused to open link \"" + shown +
                   "\" (only http:// and https:// links without spaces or control characters)");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a page the link opens in a new tab, the page itself staying where it is.
    OpenInNewTab(std::string(url).c_str());
    return true;
#endif
    Spawner spawner;
    {
        // Copied under the lock and called after it is released, so a slow spawner holds up nobody
        // and may itself call SetSpawner.
        std::lock_guard lock(SpawnerMutex());
        spawner = SpawnerSlot();
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    bool started = spawner ? spawner(argv) : Spawn(argv);
    if (!started) Log::Error("device: could not start xdg-open for \"" + std::string(url) + "\"");
    return started;
}

bool Device::OpenFile(const std::string& path) {
    std::error_code ec;
    // The path must be absolute, which also keeps xdg-open from reading it as an option. With ec
    // given, a failed lookup yields false instead of throwing; folders are refused too.
    if (path.empty() || path[0] != '/' || !std::filesystem::is_regular_file(path, ec)) {
        Log::Error("device: no such file to open: " + path);
        return false;
    }
    Spawner spawner;
    {
        std::lock_guard lock(SpawnerMutex());
        spawner = SpawnerSlot();
    }
    const std::vector<std::string> argv = {"xdg-open", path};
    const bool started = spawner ? spawner(argv) : Spawn(argv);
    if (!started) Log::Error("device: could not start xdg-open for " + path);
    return started;
}

// An empty spawner brings back the built-in Spawn.
void Device::SetSpawner(Spawner spawner) {
    std::lock_guard lock(SpawnerMutex());
    SpawnerSlot() = std::move(spawner);
}

}  // namespace engine
