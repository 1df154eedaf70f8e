#include "cli/play_command.hpp"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/save_transfer.hpp"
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
#include "save/save_backups.hpp"
#include "scenes/title/splash_ui_controll.hpp"
#include "services/analytics_manager.hpp"
#include "services/local_notification.hpp"

namespace Yorrel::Cli {
namespace {
// The day's copy of the store, taken on a thread of its own so that the frames never wait
// for the disk: at start and whenever the local date has moved on since the last one.
class DailyBackup {
public:
    explicit DailyBackup(const std::string& storePath) : _backups(storePath) {}
    ~DailyBackup() { Wait(); }

    /// Cheap when nothing is due: a date from the clock and a comparison.
    void Poll() {
        if (!_done.load(std::memory_order_acquire)) return;
        if (_worker.joinable()) Report();
        const std::string day = SaveData::SaveBackups::DayStamp(engine::DeviceClock::NowTicks());
        if (day == _day) return;
        _day = day;
        _done.store(false, std::memory_order_relaxed);
        _worker = std::thread([this, day] {
            _ok = _backups.TakeDaily(day, _why);
            _done.store(true, std::memory_order_release);
        });
    }
    void Wait() {
        if (_worker.joinable()) Report();
    }

private:
    void Report() {
        _worker.join();
        if (!_ok) engine::Log::Error("backup: the daily copy of the store failed: " + _why);
    }

    SaveData::SaveBackups _backups;
    std::string _day;
    std::thread _worker;
    std::atomic<bool> _done{true};
    bool _ok = true;
    std::string _why;
};

// The frame loop of the window, which also answers a second start on the same store by
// coming to the front.
void RunWindow(engine::Engine& eng, DailyBackup& daily) {
    // The game's pace from the first frame, whichever scene it starts in.
    engine::Time::SetTargetFrameRate(Scene::Splash::SplashUIControll::TARGET_FRAME_RATE);
    double nextLook = 0;
    while (eng.Iterate()) {
        const double now = eng.GetBackend().NowSeconds();
        if (now < nextLook) continue;
        nextLook = now + 0.25;
        engine::StoreLock* lock = engine::KvStore::Shared().Lock();
        if (lock && lock->TakeOpenRequest()) eng.GetBackend().RaiseWindow();
        daily.Poll();
    }
    engine::Log::Info("frames drawn " + std::to_string(eng.FramesDrawn()) + " (" +
                      std::to_string(eng.FramesDrawnInPart()) + " of them only where changed)" +
                      ", left out " + std::to_string(eng.FramesSkipped()) +
                      " (nothing new on screen) and " + std::to_string(eng.FramesHeldIdle()) +
                      " (idle)");
    eng.NotifyQuit();
}
}  // namespace

std::string HolderText(long pid) {
    return pid > 0 ? "process " + std::to_string(pid) : "another process";
}

namespace {
int RunOnce(const PlayOptions& options, const std::vector<std::filesystem::path>& roots,
            std::unique_ptr<engine::KvStore>& store, DailyBackup& daily) {
    engine::Resources::SetRoots(roots);
    engine::KvStore::SetShared(std::move(store));
    daily.Poll();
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
        RunWindow(eng, daily);
    }
    // The app's last word: whatever the game saved on quit reaches the disk.
    engine::KvStore::Shared().Flush();
    // The store outlives this engine, as a disk outlives a process.
    store = engine::KvStore::ReleaseShared();
    return status;
}
}  // namespace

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
    const auto roots = DefaultAssetRoots(options.executable);
    std::unique_ptr<engine::KvStore> store =
        std::make_unique<engine::KvStore>(storePath, std::move(lock));
    DailyBackup daily(storePath);
    // A pasted save code ends a run; the next one starts from it as a new process would.
    for (;;) {
        const int status = RunOnce(options, roots, store, daily);
        auto pasted = SaveTransfer::TakeRequestedImport();
        if (status != 0 || !pasted || !store) return status;
        daily.Wait();
        std::string failure;
        if (!SaveData::SaveBackups(storePath).Replace(*store, *pasted, "import",
                                                      engine::DeviceClock::NowTicks(), failure)) {
            std::fprintf(stderr, "oden: the pasted save could not be put in place: %s\n",
                         failure.c_str());
            return 1;  // the store object goes unflushed: the disk keeps the store as it was
        }
        engine::Log::Info("save code: the store now holds the pasted save; starting again");
    }
}

}  // namespace Yorrel::Cli
