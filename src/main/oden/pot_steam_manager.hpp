#pragma once
// Steam over the pot: every few seconds, while there is stock, a pair of puffs rises.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}
namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::PotStream {

class PotSteamManager : public engine::Component {
public:
    /// Seconds between two rounds of puffs (scaled clock).
    static constexpr int STEAM_INTERVAL = 4;

    /// Builds one puff (a picture with a PotSteam; one is added if missing) under `parent`.
    std::function<engine::Object&(engine::Object& parent)> _steamTemplate;

    void Awake() override;
    /// One round: two puffs when stock is left, else nothing. Run by the interval timer.
    void Emit();

private:
    engine::Ref<SaveData::SaveManager> _saveManager;
};

}  // namespace Yorrel::Scene::Main::PotStream
