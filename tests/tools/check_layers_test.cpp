// The layer check: it passes on the real tree and names every include or library link that
// reaches up a layer or across to a layer of the same rank.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The path is fixed at build time but the script is read at run time, so an edit to the script is
// tested without rebuilding this binary.
const std::string kScript = std::string(ODEN_SOURCE_DIR) + "/scripts/check-layers";

// The code stays -1 unless the shell exited normally, so a pipe that never opened or a death by
// signal cannot pass for the 0 or 1 that the tests expect.
struct CheckRun {
    int code = -1;
    std::string output;
};

// Runs the script through the shell with the tree as its only argument. The quotes keep a path
// with spaces in one piece, and 2>&1 folds error output into the same text, so messages are found
// whichever stream they use.
CheckRun CheckLayers(const fs::path& root) {
    CheckRun r;
    const std::string command = "python3 '" + kScript + "' '" + root.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    // pclose waits for the child and returns a wait status, not the exit code, hence the macros on
    // the next line. It must follow the read loop: closing early could break the pipe while the
    // script is still writing.
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A throwaway source tree, deleted with the object. The process id keeps parallel test processes
// apart, but two trees alive in one process would share the same folder.
class TempTree {
public:
    TempTree()
        : _root(fs::temp_directory_path() / ("oden_check_layers_" + std::to_string(::getpid()))) {
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(_root);
        fs::create_directories(_root / "src");
    }
    ~TempTree() { fs::remove_all(_root); }
    // The unnamed stream is closed at the end of its statement, so the text is written out before
    // the script reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative) << text;
    }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

}  // namespace

TEST(CheckLayers, TheRealTreeHolds) {
    // Success must also be silent. As both streams are captured, even a warning from the
    // interpreter fails this test.
    const CheckRun r = CheckLayers(ODEN_SOURCE_DIR);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

TEST(CheckLayers, IncludesAreJudgedByTheLayersOfBothEnds) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        int code;
        std::vector<std::string> said;  // each must appear in the output
    };
    const std::vector<Case> cases = {
        {"downward, own layer, own folder and the program entry hold",
         {{"src/scenes/title/a.cpp",
           "#include \"scenes/title/a.hpp\"\n#include \"main/main_scene.hpp\"\n"
           "#include \"engine/world.hpp\"\n#include \"near.hpp\"\n#include <vector>\n"},
          {"src/oden_main.cpp", "#include \"cli/cli_main.hpp\"\n"},
          {"tests/main/a_test.cpp",
           "#include \"support/stall_fixture.hpp\"\n#include \"save/save_manager.hpp\"\n"}},
         0,
         {}},
        {"an upward include names the file, the line, the include and both layers",
         {{"src/save/save_manager.cpp",
           "#include \"save/save_manager.hpp\"\n\n  #  include \"main/clock/game_timer.hpp\"\n"}},
         1,
         {"src/save/save_manager.cpp:3: includes \"main/clock/game_timer.hpp\": save may not "
          "include main (a higher layer)"}},
        {"layers of the same rank do not include each other",
         {{"src/ui/a.hpp", "#include \"services/house_ad_manager.hpp\"\n"}},
         1,
         {"src/ui/a.hpp:1: includes \"services/house_ad_manager.hpp\": ui may not include services "
          "(a layer of the same rank)"}},
        {"tests are held to their layer's rule, every offence is listed",
         {{"tests/data/a_test.cpp",
           "#include \"app/utility.hpp\"\n#include \"localize/language.hpp\"\n"},
          {"src/localize/b.cpp", "#include \"data/json_manager.hpp\"\n"}},
         1,
         {"tests/data/a_test.cpp:1: includes \"app/utility.hpp\": data may not include app",
          "src/localize/b.cpp:1: includes \"data/json_manager.hpp\": localize may not include data",
          "2 include(s)"}},
        {"libraries link downward only, test binaries their own layer and below",
         {{"src/CMakeLists.txt",
           "oden_module(game_data data)\n"
           "oden_module_link(game_data game_localize engine nlohmann_json::nlohmann_json)\n"
           "oden_module_link(game_save game_data\n                 game_main engine)\n"},
          {"tests/CMakeLists.txt",
           "oden_add_test(NAME test_save DIR ${CMAKE_CURRENT_SOURCE_DIR}/save LIBS game_save)\n"
           "oden_add_test(NAME test_ui DIR ${CMAKE_CURRENT_SOURCE_DIR}/ui LIBS game_services)\n"
           "oden_add_test(NAME test_content DIR ${CMAKE_CURRENT_SOURCE_DIR}/content LIBS game)\n"}},
         1,
         {"src/CMakeLists.txt:3: game_save links game_main: save may not link main (a higher "
          "layer)",
          "tests/CMakeLists.txt:2: test_ui links game_services: ui may not link services (a layer "
          "of the same rank)",
          "2 include(s) or link(s)"}},
        {"a commented-out include is no include",
         {{"src/data/a.cpp", "// #include \"cli/cli_main.hpp\"\n/* #include \"main/x.hpp\" */\n"}},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each case, so files of the previous case cannot add offences to this
        // one.
        TempTree tree;
        for (const auto& [path, text] : c.files) tree.Write(path, text);
        const CheckRun r = CheckLayers(tree.Root());
        EXPECT_EQ(r.code, c.code) << r.output;
        for (const std::string& s : c.said)
            EXPECT_NE(r.output.find(s), std::string::npos) << s << "\nin:\n" << r.output;
        // With an empty list of expected texts the loop above checks nothing, so a passing case is
        // held to silence here.
        if (c.code == 0) {
            EXPECT_EQ(r.output, "");
        }
    }
}
