#pragma once
#include <string>

namespace Yorrel::Cli {

struct PlayOptions {
    std::string executable;
    std::string storePath;     // empty: the player's data folder
    std::string firstScene;    // empty: the game's first scene (or the test screen)
    bool fullscreen = false;
    /// With a path: run `frames` frames at 1/45 s, write the last one as PNG, exit.
    std::string screenshotPath;
    int frames = 90;
};

/// Opens the window and runs the game until it is closed. 0 on a normal end; 1 when the
/// platform cannot start (no display), with the reason on standard error.
int RunPlay(const PlayOptions& options);

}  // namespace Yorrel::Cli
