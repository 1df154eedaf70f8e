#pragma once
// The scene world: loaded scenes, their objects, the per-frame passes over components,
// deferred removal and scene loading. One per process; tests call Reset().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace detail {
struct EngineState;
}

/// The running Engine's scenes and objects (one per run; a new Engine has a new one). Main
/// thread only.
class World {
public:
    /// The current run's world (a stand-in one while no Engine exists).
    static World& Get();
    /// Removes every object and scene (surviving ones too, each with its OnDestroy) and
    /// forgets pending loads; builders stay. The Engine does it as it ends; tests use it to
    /// start a screen over within one run.
    void Reset();

    // --- scenes ---------------------------------------------------------------------------
    /// Names a builder for LoadScene; a second one under the same name replaces the first.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    /// True when a builder has this name.
    bool HasScene(const std::string& name) const { return _builders.count(name) > 0; }
    /// Loads at the end of the current frame (or at once with `immediate`, outside frames).
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name,
                                              LoadSceneMode mode = LoadSceneMode::Single,
                                              bool immediate = false);
    /// LoadScene at the end of the frame; hold it back with allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single) {
        return LoadScene(name, mode);
    }
    /// Removes the scene's objects at the end of the frame.
    void UnloadScene(const std::string& name);
    /// Loaded scenes, not counting the one that holds surviving objects.
    int SceneCount() const;
    /// The loaded scene of that name, or null.
    Scene* GetScene(const std::string& name) const;
    /// The scene new root objects go to (the last one loaded, unless one is being built).
    Scene* ActiveScene();
    /// The scene of objects that survive single loads (DontDestroyOnLoad).
    Scene& PersistentScene() { return *_persistent; }

    // --- lookups across all loaded scenes (active objects only unless asked) --------------
    /// The first active object with this name, depth first, surviving ones first; or null.
    Object* Find(std::string_view name) const;
    /// The first active object with this tag, in the same order; or null.
    Object* FindWithTag(std::string_view tag) const;
    template <class T>
    /// The first component of type T in walk order, or null.
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](Object& o) {
            if (found || (!includeInactive && !o.ActiveInHierarchy())) return;
            if (auto* t = o.GetComponent<T>()) found = t;
        });
        return found;
    }
    template <class T>
    /// Every component of type T in walk order.
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject([&](Object& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    /// Loaded scenes in load order (not the surviving-objects one).
    void ForEachScene(const std::function<void(const Scene&)>& fn) const {
        for (auto& s : _scenes)
            if (s->IsLoaded()) fn(*s);
    }
    /// Depth first over every object of every loaded scene, surviving ones first.
    void ForEachObject(const std::function<void(Object&)>& fn) const;

    // --- building -------------------------------------------------------------------------
    /// Awake (and OnEnable) of components added inside a build scope run when the outermost
    /// scope closes, so builders can set fields first.
    class BuildScope {
    public:
        /// Opens a scope (or a nested one) on the current world.
        BuildScope();
        /// Closing the outermost scope runs the Awake and OnEnable it held back.
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        size_t _start;
    };

    /// Objects alive now (all scenes), for tests and benchmarks.
    size_t ObjectCount() const;

private:
    friend class Object;
    friend class Component;
    friend class Engine;
    friend struct detail::EngineState;
    // --- frame passes (run by the engine loop only) ---------------------------------------
    void RunUpdate();
    void RunLateUpdate();
    /// Removes destroyed objects, then carries out scene loads and unloads.
    void EndOfFrame();
    /// App notices (pause, quit) to every active and enabled component, in tree order.
    void Broadcast(const std::function<void(Component&)>& hook);
    World();
    void QueueAwake(Component* c);
    /// Delivers Awake, OnEnable or OnDisable as the component's state now asks.
    void SyncComponent(Component* c);
    void SyncSubtree(Object& o);
    void FlushAwake(size_t from);
    void RequestDestroy(Object* o);
    void DestroyNow(std::unique_ptr<Object> o);
    void DoLoad(const std::string& name, LoadSceneMode mode,
                const std::shared_ptr<AsyncOperation>& op);
    void DoUnload(Scene* scene);
    /// The components the update (or late update) pass visits, in tree order over the active
    /// subtrees; remade when something was added or moved, thinned when something went or
    /// a component has turned out to have nothing to do in that pass.
    const std::vector<Ref<Component>>& PhaseList(bool late);
    /// Depth-first over every loaded scene, persistent objects first, children in order;
    /// with activeOnly, inactive objects and everything under them are skipped. A visitor
    /// that returns bool ends the walk by returning true.
    template <class Fn>
    void Walk(bool activeOnly, Fn&& fn) const;
    /// The first active object (in walk order) for which `match` holds, or null.
    template <class Match>
    Object* FindFirst(Match&& match) const;

    // Find is asked the same names over and over between changes of the tree: answers
    // (misses too) are kept until the structure epoch moves on.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Found {
        Ref<Object> object;
        bool none = false;
    };
    mutable uint64_t _foundEpoch = 0;
    mutable std::unordered_map<std::string, Found, NameHash, std::equal_to<>> _found;

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    std::map<std::string, SceneBuilder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _building = nullptr;
    int _buildDepth = 0;
    std::vector<Ref<Component>> _awakeQueue;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<PendingLoad> _loads;
    std::vector<std::string> _unloads;
    struct Phase {
        std::vector<Ref<Component>> list;
        uint64_t epoch = 0;      // the order epoch of its walk
        uint64_t structure = 0;  // the structure epoch it was last made or thinned at
        bool stale = true;
    };
    Phase _updatePhase, _latePhase;
};

}  // namespace engine
