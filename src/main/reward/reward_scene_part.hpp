#pragma once
// The stall's reward offer: the button "RewardBtn", the offer dialog and the fever it gives,
// shown under "FeverLayer".
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Reward {

/// Adds the reward button and the fever layer to every main scene (once per run).
void RegisterRewardScenePart();

/// The offer dialog, built inactive under `parent`.
engine::Object& BuildRewardDialog(engine::Object& parent);
/// A running fever, with its banner and money reward, under `parent`.
engine::Object& BuildFever(engine::Object& parent);

}  // namespace Yorrel::Scene::Main::Reward
