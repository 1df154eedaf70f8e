#include "services/house_ad_manager.hpp"

#include "app/scene_holder.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace Halvo::Ads {

void HouseAdManager::Start() {
    engine::Log::Info("house ad: nothing to show, closing");
    CloseDialog();
}

void HouseAdManager::CloseDialog() { engine::World::Get().UnloadScene(Yorrel::SceneNames::HouseAd); }

void RegisterHouseAdScene() {
    engine::World::Get().RegisterScene(Yorrel::SceneNames::HouseAd, [](engine::Scene&) {
        engine::Object::Create("HouseAdManager").AddComponent<HouseAdManager>();
    });
}

}  // namespace Halvo::Ads
