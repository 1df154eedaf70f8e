// The game in a web page (emscripten): the data folder is read back from IndexedDB, then
// the game starts and the browser runs its frames.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "app/save_transfer.hpp"
#include "cli/game_scenes.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/web.hpp"
#include "engine/world.hpp"
#include "save/save_backups.hpp"

namespace {

// Where the page's packed files are (see cmake/web.cmake).
constexpr const char* kAssetRoot = "/assets/Resources";

std::unique_ptr<engine::Engine> g_engine;
// The time each of the last frames took inside the game (updates, drawing, presenting).
std::array<double, 120> g_frameMs{};
size_t g_frames = 0;

// The day's copy of the store. A page has no threads: it is taken before the first frame
// and when the tab is hidden (after the pause's save), where it costs the player no frame.
void DailyBackup() {
    static std::string lastDay;
    const std::string day =
        Yorrel::SaveData::SaveBackups::DayStamp(engine::DeviceClock::NowTicks());
    if (day == lastDay) return;
    lastDay = day;
    std::string why;
    if (!Yorrel::SaveData::SaveBackups(engine::Device::StoreFilePath()).TakeDaily(day, why))
        engine::Log::Error("backup: the daily copy of the store failed: " + why);
    // Old copies removed after the new one was written go to IndexedDB with it.
    engine::web::PersistDataFolder();
}

void Frame() {
    if (!g_engine) return;
    const double start = emscripten_get_now();
    g_engine->RunFrame();
    g_frameMs[g_frames++ % g_frameMs.size()] = emscripten_get_now() - start;
    if (g_engine->IsInBackground()) DailyBackup();
}

void StartEngine() {
    engine::Resources::SetRoots({kAssetRoot});
    g_engine = std::make_unique<engine::Engine>(engine::web::CreateBackend(&Frame));
    engine::BackendConfig config;
    config.title = "Oden Akari";
    if (!g_engine->Init(config)) {
        std::fprintf(stderr, "oden: the canvas could not be opened\n");
        g_engine.reset();
        return;
    }
    const std::string first = Yorrel::Cli::RegisterGameScenes();
    engine::World::Get().LoadScene(first, engine::LoadSceneMode::Single, true);
    std::puts("oden: ready");
    std::fflush(stdout);
}

void Start() {
    // A page has one process per tab and no file locks worth the name: no store lock.
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(engine::Device::StoreFilePath()));
    DailyBackup();
    StartEngine();
}

// A pasted save code ends the run, as on the desktop; the page has no process to start
// again, so a fresh Engine starts from the replaced store inside the same main loop.
void StartAgainFromPaste() {
    auto pasted = Yorrel::SaveTransfer::TakeRequestedImport();
    if (!pasted) return;
    g_engine->NotifyQuit();
    engine::KvStore::Shared().Flush();
    std::unique_ptr<engine::KvStore> store = engine::KvStore::ReleaseShared();
    // The page's audio node may still call in once the mixer is gone: cut it off first.
    EM_ASM({
        const a = Module.SDL2 && Module.SDL2.audio;
        if (a && a.scriptProcessorNode) a.scriptProcessorNode.onaudioprocess = null;
    });
    g_engine.reset();
    const std::string path = engine::Device::StoreFilePath();
    std::string why;
    if (!Yorrel::SaveData::SaveBackups(path).Replace(*store, *pasted, "import",
                                                     engine::DeviceClock::NowTicks(), why)) {
        engine::Log::Error("save code: the pasted save could not be put in place: " + why);
        // Unflushed changes are dropped: the game goes on from the store as it was.
        store.reset();
        store = std::make_unique<engine::KvStore>(path);
    } else {
        engine::Log::Info("save code: the store now holds the pasted save; starting again");
    }
    engine::KvStore::SetShared(std::move(store));
    StartEngine();
}

// The browser calls at every display refresh; frames run at the game's own target rate,
// as the desktop paces them (a quarter of a 60 Hz refresh early still counts as on time).
bool FrameDue() {
    static double due = 0;
    const int fps = engine::Time::TargetFrameRate();
    if (fps <= 0 || engine::Time::VSync()) return true;
    const double now = emscripten_get_now(), period = 1000.0 / fps;
    if (now < due - 4.0) return false;
    due = now - due > period ? now + period : due + period;
    return true;
}

void Tick() {
    static bool started = false;
    if (!started) {
        // The store opens only once the saved files are back from IndexedDB.
        if (!engine::web::DataFolderReady()) return;
        started = true;
        Start();
        return;
    }
    if (FrameDue()) Frame();
    if (g_engine && g_engine->IsQuitting()) StartAgainFromPaste();
}

}  // namespace

extern "C" {

/// A stored value as text ("" when absent), for the page and its tests.
EMSCRIPTEN_KEEPALIVE const char* oden_store_text(const char* key) {
    static std::string text;
    text = engine::KvStore::Shared().ValueText(key);
    return text.c_str();
}

/// Where the named object is, on the design canvas ("x y", origin at the centre, y up); ""
/// when there is none or it is hidden. The browser test taps through the game with it.
EMSCRIPTEN_KEEPALIVE const char* oden_find(const char* name) {
    static std::string text;
    text.clear();
    if (!g_engine) return "";
    const engine::Object* o = engine::World::Get().Find(name);
    if (o && o->ActiveInHierarchy()) {
        const engine::Vec2 p = o->WorldPosition();
        text = std::to_string(p.x) + " " + std::to_string(p.y);
    }
    return text.c_str();
}

/// The median time of the recent frames in milliseconds (0 before the first).
EMSCRIPTEN_KEEPALIVE double oden_frame_ms() {
    const size_t n = std::min(g_frames, g_frameMs.size());
    if (n == 0) return 0;
    std::array<double, 120> sorted = g_frameMs;
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n));
    return sorted[n / 2];
}
}

int main() {
    engine::web::LoadDataFolder();
    engine::web::RunMainLoop(&Tick);
}
