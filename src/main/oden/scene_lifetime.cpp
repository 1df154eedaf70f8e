/*
 * Creates the holder object and tears down what it holds. Release also runs from OnDestroy, so it
 * has to tolerate a second call.
 */
#include "main/oden/scene_lifetime.hpp"

#include "engine/object.hpp"
#include "engine/tween.hpp"

namespace Yorrel::Scene::Main::Oden {

SceneLifetime& SceneLifetime::Create(const std::string& name) {
    return engine::Object::Create(name).AddComponent<SceneLifetime>();
}

void SceneLifetime::Release() {
    _subscriptions.clear();
    for (uint64_t id : _timers) engine::Timers::Cancel(id);
    _timers.clear();
    lateUpdate = nullptr;
    // During destruction the object is already on its way out and needs no second request.
    if (!GetObject().IsDestroying()) GetObject().Destroy();
}

}  // namespace Yorrel::Scene::Main::Oden
