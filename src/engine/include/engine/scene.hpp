#pragma once
// Scenes: named builders that create root objects. Loaded as the only scene (every object
// not marked to survive is removed) or additively; optionally with activation held back
// until released; unloaded by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

/// A loaded scene: its root objects. Owned by the World; ends when unloaded.
class Scene {
public:
    /// Made by the World when it loads a scene (and for the surviving objects).
    explicit Scene(std::string name) : _name(std::move(name)) {}
    /// The name it was registered under.
    const std::string& Name() const { return _name; }
    /// Root objects in load and creation order.
    const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }
    /// True until it is unloaded.
    bool IsLoaded() const { return _loaded; }

private:
    friend class World;
    friend class Object;
    std::string _name;
    std::vector<std::unique_ptr<Object>> _roots;
    bool _loaded = false;
    bool _unloading = false;
};

/// Single: the scene replaces every other one; Additive: it joins them.
enum class LoadSceneMode { Single, Additive };

/// A scene load started with LoadSceneAsync. Activation waits while
/// `allowSceneActivation` is false; the scene is built at the end of the frame in which
/// it is allowed.
struct AsyncOperation {
    /// False holds the scene back at the end of each frame until set to true.
    bool allowSceneActivation = true;
    /// True once the scene is built (or its name was unknown).
    bool isDone = false;
    /// 0.9 while held back, 1 when done (as engines report it).
    float progress = 0.0f;
    /// Called once the scene is built, at the end of that frame.
    std::function<void()> completed;
};

/// Builds a scene's objects (inside a build scope, so Awake runs after the builder).
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
