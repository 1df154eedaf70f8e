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

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }
    bool IsLoaded() const { return _loaded; }

private:
    friend class World;
    friend class Object;
    std::string _name;
    std::vector<std::unique_ptr<Object>> _roots;
    bool _loaded = false;
    bool _unloading = false;
};

enum class LoadSceneMode { Single, Additive };

/// A scene load started with LoadSceneAsync. Activation waits while
/// `allowSceneActivation` is false; the scene is built at the end of the frame in which
/// it is allowed.
struct AsyncOperation {
    bool allowSceneActivation = true;
    bool isDone = false;
    /// 0.9 while held back, 1 when done (as engines report it).
    float progress = 0.0f;
    std::function<void()> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
