#include "cli/play_command.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/asset_roots.hpp"
#include "cli/game_scenes.hpp"
#include "cli/test_screen.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/png.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "scenes/title/splash_ui_controll.hpp"
#include "services/analytics_manager.hpp"
#include "services/local_notification.hpp"

namespace Yorrel::Cli {
namespace {
// The frame loop of the window, which also answers a second start on the same store by
// coming to the front.
void RunWindow(engine::Engine& eng) {
    // The game's pace from the first frame, whichever scene it starts in.
    engine::Time::SetTargetFrameRate(Scene::Splash::SplashUIControll::TARGET_FRAME_RATE);
    double nextLook = 0;
    while (eng.Iterate()) {
        const double now = eng.GetBackend().NowSeconds();
        if (now < nextLook) continue;
        nextLook = now + 0.25;
        engine::StoreLock* lock = engine::KvStore::Shared().Lock();
        if (lock && lock->TakeOpenRequest()) eng.GetBackend().RaiseWindow();
    }
    engine::Log::Info("frames drawn " + std::to_string(eng.FramesDrawn()) + ", left out " +
                      std::to_string(eng.FramesSkipped()) + " (nothing new on screen)");
    eng.NotifyQuit();
}
}  // namespace

std::string HolderText(long pid) {
    return pid > 0 ? "process " + std::to_string(pid) : "another process";
}

int RunPlay(const PlayOptions& options) {
    const std::string why = engine::DesktopMissingDisplayReason();
    if (!why.empty() && options.screenshotPath.empty()) {
        std::fprintf(stderr, "oden: cannot open a window: %s\n", why.c_str());
        return 1;
    }
    const std::string storePath =
        options.storePath.empty() ? engine::Device::StoreFilePath() : options.storePath;
    // Before anything else touches the store or the log: one game per store.
    long holder = 0;
    std::unique_ptr<engine::StoreLock> lock = engine::StoreLock::Take(storePath, holder);
    if (!lock) {
        std::fprintf(
            stderr,
            "oden: the save store %s is in use by %s; that game is asked to come to the front\n",
            storePath.c_str(), HolderText(holder).c_str());
        return 3;
    }
    engine::Log::SetFile(engine::Device::LogFilePath());
    engine::Resources::SetRoots(DefaultAssetRoots(options.executable));
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(storePath, std::move(lock)));
    // The stand-in for the analytics service: events stay on this machine, in one file.
    Analytics::AnalyticsManager::SetSink(
        std::make_shared<Analytics::JsonlFileSink>(Analytics::AnalyticsManager::DefaultFilePath()));

    engine::Engine eng(engine::CreateDesktopBackend());
    engine::BackendConfig config;
    config.title = "Oden Akari";
    config.iconPath = DefaultIconPath(options.executable).string();
    config.fullscreen = options.fullscreen;
    if (!eng.Init(config)) {
        std::fprintf(stderr, "oden: the window could not be opened (see %s)\n",
                     engine::Device::LogFilePath().c_str());
        return 1;
    }
    // Notices that outlive the game; whatever an earlier run left pending goes now.
    using Halvo::Notification::LocalNotification;
    LocalNotification::SetScheduler(std::make_shared<Halvo::Notification::DesktopScheduler>(
        Halvo::Notification::DesktopScheduler::SelfExecutable()));
    LocalNotification::Start();
    RegisterTestScreen();
    const std::string gameFirst = RegisterGameScenes();
    const std::string first = options.firstScene.empty() ? gameFirst : options.firstScene;
    engine::World::Get().LoadScene(first, engine::LoadSceneMode::Single, true);
    std::puts("oden: ready");
    std::fflush(stdout);

    int status = 0;
    if (!options.screenshotPath.empty()) {
        for (int i = 0; i < options.frames && !eng.IsQuitting(); ++i) eng.Step(1.0f / 45.0f);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!eng.GetBackend().CaptureFrame(rgba, w, h) ||
            !engine::WritePng(options.screenshotPath, w, h, rgba.data(), w * 4)) {
            std::fprintf(stderr, "oden: screenshot could not be written to %s\n",
                         options.screenshotPath.c_str());
            status = 1;
        }
        eng.NotifyQuit();
    } else {
        RunWindow(eng);
    }
    // The app's last word: whatever the game saved on quit reaches the disk.
    engine::KvStore::Shared().Flush();
    return status;
}

}  // namespace Yorrel::Cli
