#pragma once
// What the game asks of the device: where its files live, and opening links in the browser.
// Folders follow the XDG base directories and are read from the environment on every call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
public:
    /// $XDG_DATA_HOME/oden, or ~/.local/share/oden; created if missing (failure logged).
    static std::string DataDir();
    /// $XDG_CACHE_HOME/oden, or ~/.cache/oden; created if missing (failure logged).
    static std::string CacheDir();
    /// The user's pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from
    /// user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), else ~/Pictures. Created if missing.
    /// Relative values in the environment are ignored, as the XDG rules say.
    static std::string PicturesDir();

    /// DataDir()/prefs.sqlite3, the player's key-value store.
    static std::string StoreFilePath();
    /// DataDir()/oden.log, the player's log file.
    static std::string LogFilePath();

    /// True for the links we hand to the browser: "http://" or "https://" (scheme in any
    /// case) and a non-empty rest made only of printable ASCII, without spaces. Anything
    /// else (other schemes, control characters, raw non-ASCII) is refused.
    static bool IsOpenableUrl(std::string_view url);

    /// Opens the link with xdg-open, spawned directly with an argument vector (no shell).
    /// False, with a log line, when the link is refused or the program cannot be started;
    /// true means it was started, not that a browser showed the page.
    static bool OpenUrl(std::string_view url);

    /// Opens an existing file (absolute path) with the desktop's default program, through
    /// xdg-open as OpenUrl does. False, logged, when it is missing or xdg-open cannot start.
    static bool OpenFile(const std::string& path);

    /// Starts a program from argv (argv[0] looked up in PATH) with posix_spawnp, without a
    /// shell and without waiting; the child is reaped when it ends. False when it cannot start.
    static bool Spawn(const std::vector<std::string>& argv);

    /// What OpenUrl and OpenFile use to start xdg-open; tests replace it to see what would be run.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
    /// Null restores Spawn.
    static void SetSpawner(Spawner spawner);
};

}  // namespace engine
