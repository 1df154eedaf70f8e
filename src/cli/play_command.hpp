#pragma once
#include <string>

namespace Yorrel::Cli {

struct PlayOptions {
    std::string executable;
    std::string storePath;   // empty: the player's data folder
    std::string firstScene;  // empty: the game's first scene (or the test screen)
    bool fullscreen = false;
    /// With a path: run `frames` frames at 1/45 s, write the last one as PNG, exit.
    std::string screenshotPath;
    int frames = 90;
};

/// Opens the window and runs the game until it is closed. 0 on a normal end; 1 when the
/// platform cannot start (no display), with the reason on standard error; 3, having done
/// nothing, when another game holds the store (which is asked to bring its window to the front).
int RunPlay(const PlayOptions& options);

/// "process N", or "another process" when the holder's id is unknown (0).
std::string HolderText(long pid);

}  // namespace Yorrel::Cli
