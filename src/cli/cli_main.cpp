/*
 * Turns the command line into a call of one command's run function and returns its result as the
 * exit status. OdenMain answers help and version itself, gives an empty command line or a leading
 * option to Play, and otherwise picks the command by the first word and passes on the words after
 * it. Play fills a PlayOptions from its arguments before it runs the game. Bad usage found here
 * ends with a message on stderr and status 2.
 */
#include "cli/cli_main.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_version.hpp"
#include "cli/asset_roots.hpp"
#include "cli/config_command.hpp"
#include "cli/data_check_command.hpp"
#include "cli/notify_command.hpp"
#include "cli/nrbf_command.hpp"
#include "cli/play_command.hpp"
#include "cli/prefs_dump_command.hpp"
#include "cli/save_command.hpp"
#include "cli/sim_command.hpp"
#include "engine/device.hpp"

namespace Yorrel::Cli {
namespace {

// Printed as it stands with fputs, so a percent sign needs no escaping. Nothing ties the text to
// the parsers: a new option or command has to be added here by hand as well. The raw literal ends
// at the first closing parenthesis directly followed by a double quote, so that pair cannot occur
// in the text.
constexpr const char* kHelp = R"(oden - a night stall that sells oden

Usage:
  oden [play] [options]          start the game in a window
  oden data check FILE...        check master-data files; lists each problem with its place
  oden prefs dump [--store PATH] every key of a save store with its decoded value, as JSON
  oden save export [--store PATH] the whole store as one save code (text) on stdout
  oden save import FILE|- [--store PATH]
                                 check a save code whole and put it in place of the store
                                 (the store before is kept as a backup); refused: one line
  oden save restore [--list | N] [--store PATH]
                                 list the backups (daily, before imports), or bring back N
  oden sim [--scenario 0|1] [--hours H] [--seed S] [--store PATH] [--away SECONDS@HOURS ...]
           [--json] [--trace] [--tap-delay SECONDS] [--guest-book-every HOURS] [--pictures DIR] [--rewarded]
           [--log PATH] [--ads FILE] [--analytics FILE] [--step SECONDS] [--seeds A..B]
           [--report DIR]
                                 play headless with an autoplayer and print a summary; the
                                 same options give the same output. The log goes to --log,
                                 else to the store's path + ".log". Frames are 1 s long
                                 while only time passes (--step 1/45: the game's own frames
                                 throughout, as --pictures does). --seeds runs every seed of
                                 the range on all cores and prints the spread of the figures;
                                 --report writes DIR/index.html with plots of the run(s)
  oden config                    the remote-configuration values in effect, as JSON
  oden nrbf decode --type T      stored collection (Base64 on stdin) to JSON on stdout
  oden nrbf encode --type T      JSON on stdin to a stored collection (Base64) on stdout
                                 T: list-int, list-balloon, list-guestseat, dict-guchi, dict-guest
                                 (oden nrbf --help shows the JSON shapes)
  oden --version                 the game's version
  oden notify-show MESSAGE       show the pot-empty notice now (what the timer runs)
  oden notify-at SECONDS FILE MESSAGE
                                 wait until Unix time SECONDS, then show it unless FILE
                                 has been removed (where there are no user timers)
  oden --help                    this text

Play options:
  --store PATH                   use this save store instead of the player's
                                 (one game per store: a store in use gives exit status 3)
  --fullscreen                   start in full screen (F11 toggles it)
  --scene NAME                   start in this scene (e.g. TestScreen)
  --screenshot PATH [--frames N] run N frames (default 90) at 1/45 s, save the last as PNG, exit

Environment:
  ODEN_ASSETS                    asset roots (colon-separated) instead of the built-in ones
  ODEN_REMOTE_CONFIG             remote-configuration file instead of
                                 $XDG_CONFIG_HOME/oden/remote-config.json
  SDL_VIDEODRIVER=offscreen      run without a display (screenshots)

In the game: Escape is the back key, F11 toggles full screen.
)";

// Returns the status as well as printing, so a caller can refuse and leave in one statement. The
// program name and the newline are added here, so the reason passed in carries neither.
int Usage(const char* why) {
    std::fprintf(stderr, "oden: %s\n(see oden --help)\n", why);
    return 2;
}

int Play(const std::vector<std::string>& args, const std::string& exe) {
    PlayOptions o;
    o.executable = exe;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i onto it, so the loop's own increment lands
        // on the next option: with --scene TestScreen --fullscreen, i goes from 0 to 1 here and
        // the loop goes on at 2. The word is taken even if it starts with dashes. Null means the
        // arguments ran out; the message is already printed, so callers just return 2.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                Usage((std::string(name) + " needs a value").c_str());
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--store") {
            const std::string* v = value("--store");
            if (!v) return 2;
            o.storePath = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return 2;
            o.firstScene = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return 2;
            o.screenshotPath = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return 2;
            // atoi gives 0 for text that does not start with a number, so the test below refuses
            // words as well as 0 and negative counts.
            o.frames = std::atoi(v->c_str());
            if (o.frames <= 0) return Usage("--frames needs a positive number");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else {
            return Usage(("unknown option for play: " + a).c_str());
        }
    }
    return RunPlay(o);
}

}  // namespace

int OdenMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string exe = argc > 0 ? argv[0] : "oden";
    // Help and version have to be answered before the test for a leading --, which would hand them
    // to Play, where they are unknown options.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("oden %s\n", AppVersion());
        return 0;
    }
    // rfind with position 0 can match only at the very start, which makes this a prefix test: oden
    // --fullscreen runs like oden play --fullscreen. Past this line args holds at least one word,
    // which the code below relies on.
    if (args.empty() || args[0].rfind("--", 0) == 0) return Play(args, exe);
    const std::string cmd = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (cmd == "play") return Play(rest, exe);
    if (cmd == "data") {
        // The emptiness test comes first so that rest[0] is read only when it exists; it also
        // keeps begin() + 1 valid in the call below.
        if (rest.empty() || rest[0] != "check") return Usage("data needs 'check FILE...'");
        return RunDataCheckCommand({rest.begin() + 1, rest.end()}, std::cout, std::cerr);
    }
    if (cmd == "prefs") {
        if (rest.empty() || rest[0] != "dump") return Usage("prefs needs 'dump [--store PATH]'");
        return RunPrefsDumpCommand({rest.begin() + 1, rest.end()}, engine::Device::StoreFilePath(),
                                   std::cout, std::cerr);
    }
    if (cmd == "save")
        return RunSaveCommand(rest, engine::Device::StoreFilePath(), DefaultAssetRoots(exe),
                              std::cin, std::cout, std::cerr);
    if (cmd == "sim") {
        SimOptions o;
        std::string error;
        if (!ParseSimOptions(rest, o, error)) return Usage(error.c_str());
        o.assetRoots = DefaultAssetRoots(exe);
        return RunSimCommand(o, std::cout, std::cerr);
    }
    // Both words share one function, so the word itself is passed along to tell them apart.
    if (cmd == "notify-show" || cmd == "notify-at") return RunNotifyCommand(cmd, rest);
    if (cmd == "config") return RunConfigCommand(rest, std::cout, std::cerr);
    if (cmd == "nrbf") return RunNrbfCommand(rest, std::cin, std::cout, std::cerr);
    return Usage(("unknown command: " + cmd).c_str());
}

}  // namespace Yorrel::Cli
