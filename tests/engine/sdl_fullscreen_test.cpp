// Full screen on a bare X server, as a player without a window manager has it: F11 must
// cover the screen with the picture and F11 again must bring the window back, drawn. The
// test starts its own Xvfb and reads the screen back with xwd; without them it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sdl/sdl_backend.hpp"
#include "support/env_override.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

constexpr int kScreenW = 900, kScreenH = 1400;

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    return out;
}

// A whole-screen dump in xwd's format, read for single pixels.
struct ScreenDump {
    std::string bytes;
    uint32_t Field(int i) const {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
        return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    }
    // {r, g, b} of a screen pixel; {-1, -1, -1} when the dump is not what is expected.
    std::array<int, 3> At(int x, int y) const {
        if (bytes.size() < 100 || (Field(11) != 24 && Field(11) != 32) || Field(7) != 0)
            return {-1, -1, -1};  // only the little-endian true-colour layout Xvfb gives
        const size_t at = Field(0) + Field(19) * 12 + y * Field(12) + x * (Field(11) / 8);
        if (at + 3 > bytes.size()) return {-1, -1, -1};
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        return {p[2], p[1], p[0]};
    }
};

class BareXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xwd") || !OnPath("xwininfo"))
            GTEST_SKIP() << "needs Xvfb, xwd and xwininfo";
        const int number = 300 + ::getpid() % 600;
        display_ = ":" + std::to_string(number);
        const std::string size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
        server_ = fork();
        if (server_ == 0) {
            execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", size.c_str(), "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not start on " << display_;
    }
    void TearDown() override {
        backend_.Shutdown();
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // Lets the X server and SDL settle, drawing a red frame meanwhile as the game would.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            std::vector<InputEvent> events;
            backend_.PollEvents(events);
            backend_.BeginFrame(Color::Hex(0xC03020));
            backend_.EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string Geometry() const {
        const std::string tree = Output("DISPLAY=" + display_ + " xwininfo -root -tree");
        const size_t at = tree.find("\"Oden\"");
        if (at == std::string::npos) return "";
        const size_t start = tree.find_first_not_of(' ', tree.find(')', tree.find('(', at)) + 1);
        return tree.substr(start, tree.find(' ', start + 1) - start);
    }
    ScreenDump Screen() const { return {Output("DISPLAY=" + display_ + " xwd -root -silent")}; }

    std::string display_;
    pid_t server_ = -1;
    SdlBackend backend_;
};

bool Red(std::array<int, 3> c) { return c[0] > 150 && c[1] < 90 && c[2] < 90; }

TEST_F(BareXServer, F11CoversTheScreenWithThePictureAndF11AgainBringsTheWindowBack) {
    testsupport::EnvOverride d("DISPLAY", display_), v("SDL_VIDEODRIVER", "x11"),
        a("SDL_AUDIODRIVER", "dummy");
    {
#if defined(__SANITIZE_ADDRESS__)
        // On X11 SDL also opens the session bus, whose library keeps memory to the end.
        __lsan::ScopedDisabler systemLibraries;
#endif
        ASSERT_TRUE(backend_.Init(BackendConfig{}));
    }
    Frames(10);
    const std::string windowed = Geometry();
    ASSERT_FALSE(windowed.empty());
    ASSERT_NE(windowed, "900x1400+0+0");

    backend_.SetFullscreen(true);
    Frames(10);
    EXPECT_TRUE(backend_.IsFullscreen());
    EXPECT_EQ(Geometry(), "900x1400+0+0");
    ScreenDump full = Screen();
    EXPECT_TRUE(Red(full.At(kScreenW / 2, kScreenH / 2))) << "the picture is drawn";
    EXPECT_TRUE(Red(full.At(kScreenW / 2, 4))) << "the canvas fills the screen's height";

    backend_.SetFullscreen(false);
    Frames(10);
    EXPECT_FALSE(backend_.IsFullscreen());
    EXPECT_EQ(Geometry(), windowed);
    ScreenDump back = Screen();
    EXPECT_TRUE(Red(back.At(kScreenW / 2, kScreenH / 2))) << "drawn again in the window";
    EXPECT_FALSE(Red(back.At(kScreenW / 2, 4))) << "the window is its old size";
}

}  // namespace
}  // namespace engine
