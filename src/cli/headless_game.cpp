#include "cli/headless_game.hpp"

#include <cmath>

#include "app/services.hpp"
#include "cli/game_scenes.hpp"
#include "data/json_manager.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/kv_store.hpp"
#include "engine/physics.hpp"
#include "engine/png.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "services/local_notification.hpp"

namespace Yorrel::Cli {

HeadlessGame::HeadlessGame() = default;

HeadlessGame::~HeadlessGame() {
    if (_engine) Close();
}

bool HeadlessGame::StartEngine() {
    if (_drawing) {
        _engine = std::make_unique<engine::Engine>(engine::CreateDesktopBackend());
        if (!_engine->Init({})) return false;
    } else {
        _engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
        _engine->Init({});
    }
    // Frames are drawn only when a picture is asked for.
    _engine->renderEnabled = false;
    engine::Time::SetMaximumDeltaTime(1.0f);
    // The simulator's long frames move the balloons as far as the game's frames would.
    _engine->Physics().SetStepLimits(kLongFrameStep,
                                     static_cast<int>(std::ceil(1.0f / kLongFrameStep)));
    _firstScene = RegisterGameScenes();
    return true;
}

bool HeadlessGame::Launch() {
    if (!StartEngine()) return false;
    Halvo::Notification::LocalNotification::Start();
    engine::World::Get().LoadScene(_firstScene, engine::LoadSceneMode::Single, true);
    return true;
}

bool HeadlessGame::Open(int scenario) {
    if (!StartEngine()) return false;
    // The services and the start-up loader, as the first scene creates them.
    CreateServicesObject();
    SaveManager* save = SaveManager::Instance();
    Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json || !save->SavingStopped().empty() || json->Characters().empty())
        return false;
    if (save->PlayingScenarioId != scenario && !StaticSystemInitializer::LoadScenario(scenario))
        return false;
    if (json->LoadedScenario() != scenario) return false;
    // Like the app, once its data is known good (a refused start leaves the store alone).
    Halvo::Notification::LocalNotification::Start();
    engine::World::Get().LoadScene("Main", engine::LoadSceneMode::Single, true);
    return true;
}

void HeadlessGame::Close() {
    if (!_engine) return;
    _engine->NotifyQuit();
    engine::KvStore::Shared().Flush();
    // The engine takes the run's state with it. What outlives the process stays for the
    // next start: the store (the disk), the device's clock and the installed assets; and the
    // random stream runs on, so that a whole simulated run is one reproducible stream.
    std::unique_ptr<engine::KvStore> store = engine::KvStore::ReleaseShared();
    const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    const bool frozenClock = engine::DeviceClock::IsManual();
    const int64_t ticks = engine::DeviceClock::NowTicks();
    const engine::Random random = engine::Random::Shared();
    _engine.reset();
    engine::KvStore::SetShared(std::move(store));
    engine::Resources::SetRoots(roots);
    if (frozenClock) engine::DeviceClock::Set(ticks);
    engine::Random::Shared() = random;
}

bool HeadlessGame::StepAndCapture(const std::string& pngPath) {
    _engine->renderEnabled = true;
    Step();
    _engine->renderEnabled = false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    return _engine->GetBackend().CaptureFrame(rgba, w, h) &&
           engine::WritePng(pngPath, w, h, rgba.data(), w * 4);
}

void HeadlessGame::Step(float seconds) {
    engine::DeviceClock::Advance(seconds);
    _engine->Step(seconds);
}

}  // namespace Yorrel::Cli
