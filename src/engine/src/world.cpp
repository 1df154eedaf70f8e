/*
 * Holds the scenes and runs component callbacks through a frame. Queued destroys, unloads and
 * loads are carried out in that order by EndOfFrame, while RunUpdate and RunLateUpdate go through
 * cached lists that two Object epoch counters keep current. Awake waits in a queue while a
 * BuildScope is open, then SyncComponent brings a component's callbacks in line with its state.
 * Lists that outlive a callback hold Ref handles, so a component destroyed by another one's
 * callback reads as null.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <type_traits>

#include "engine/log.hpp"
#include "engine_state.hpp"

namespace engine {

World& World::Get() { return *detail::State().world; }

// The persistent scene stays outside _scenes, so a Single load, which unloads everything in that
// list, leaves its objects alone.
World::World() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    _persistent->_loaded = true;
}

// Returns the world to having no scenes, with the persistent scene kept but emptied.
void World::Reset() {
    _loads.clear();
    _unloads.clear();
    _awakeQueue.clear();
    _buildDepth = 0;
    _building = nullptr;
    auto take = [this](Scene& s) {
        // The roots are moved out first, so a callback that touches the scene's root list cannot
        // disturb this loop.
        auto roots = std::move(s._roots);
        s._roots.clear();
        for (auto& r : roots) DestroyNow(std::move(r));
    };
    for (auto& s : _scenes) take(*s);
    take(*_persistent);
    _scenes.clear();
    // Cleared after the objects are gone, because their OnDestroy handlers may have queued more
    // requests.
    _destroyQueue.clear();
    ++Object::s_structureEpoch;
    ++Object::s_orderEpoch;
}

// Registering a name again replaces its builder.
void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

// An immediate load has finished, Awake calls included, before the caller receives the operation,
// so isDone is already true and a completed handler attached afterwards is not called. Otherwise
// the load waits for EndOfFrame.
std::shared_ptr<AsyncOperation> World::LoadScene(const std::string& name, LoadSceneMode mode,
                                                 bool immediate) {
    auto op = std::make_shared<AsyncOperation>();
    if (immediate) {
        DoLoad(name, mode, op);
    } else {
        _loads.push_back({name, mode, op});
    }
    return op;
}

void World::UnloadScene(const std::string& name) { _unloads.push_back(name); }

int World::SceneCount() const {
    int n = 0;
    for (auto& s : _scenes) n += (s->_loaded && !s->_unloading) ? 1 : 0;
    return n;
}

// With two loaded scenes of one name the older is returned. A scene being unloaded is still found
// until its objects are destroyed.
Scene* World::GetScene(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->_name == name && s->_loaded) return s.get();
    return nullptr;
}

// The scene under construction wins, then the newest loaded one: after loading A and then B the
// answer is B, and once B is unloaded it is A again.
Scene* World::ActiveScene() {
    if (_building) return _building;
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        if ((*it)->_loaded && !(*it)->_unloading) return it->get();
    // Nothing loaded yet (tools and tests): objects go to an implicit scene.
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _scenes.back()->_loaded = true;
    ++Object::s_structureEpoch;
    ++Object::s_orderEpoch;
    return _scenes.back().get();
}

// Visits each parent before its children and siblings in order, the persistent scene first.
// Children are pushed in reverse because the stack pops the last one: for a root with children A
// and B it pushes B, then A, and visits A first. If fn returns bool, true ends the whole walk.
template <class Fn>
void World::Walk(bool activeOnly, Fn&& fn) const {
    // These are raw pointers, so fn must not destroy objects; callers that run game callbacks
    // collect Refs first.
    std::vector<Object*> stack;
    auto visitScene = [&](const Scene& s) {
        for (auto it = s._roots.rbegin(); it != s._roots.rend(); ++it)
            if (!activeOnly || (*it)->_activeSelf) stack.push_back(it->get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if constexpr (std::is_same_v<decltype(fn(*o)), bool>) {
                if (fn(*o)) return true;
            } else {
                fn(*o);
            }
            for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
                if (!activeOnly || (*it)->_activeSelf) stack.push_back(it->get());
        }
        return false;
    };
    if (visitScene(*_persistent)) return;
    for (auto& s : _scenes)
        if (s->_loaded && visitScene(*s)) return;
}

template <class Match>
Object* World::FindFirst(Match&& match) const {
    // The active-only walk visits exactly the objects active in the hierarchy, in the same
    // order as the full one, and stops at the first hit.
    Object* found = nullptr;
    Walk(true, [&](Object& o) {
        if (match(o)) found = &o;
        return found != nullptr;
    });
    return found;
}

void World::ForEachObject(const std::function<void(Object&)>& fn) const { Walk(false, fn); }

// Results, misses included, are remembered per name until s_structureEpoch moves. Whatever can
// change an answer, such as a rename or an activation, therefore has to move that counter.
Object* World::Find(std::string_view name) const {
    if (_foundEpoch != Object::s_structureEpoch) {
        _found.clear();
        _foundEpoch = Object::s_structureEpoch;
    }
    if (auto it = _found.find(name); it != _found.end()) {
        if (it->second.none) return nullptr;
        // A remembered object that has since died falls through to a new walk, which overwrites
        // the entry; the none flag tells that case from a real miss.
        if (Object* o = it->second.object.Get()) return o;
    }
    Object* o = FindFirst([&](const Object& x) { return x.Name() == name; });
    _found.insert_or_assign(std::string(name), Found{Ref<Object>(o), o == nullptr});
    return o;
}

Object* World::FindWithTag(std::string_view tag) const {
    return FindFirst([&](const Object& o) { return o.Tag() == tag; });
}

size_t World::ObjectCount() const {
    size_t n = 0;
    ForEachObject([&](Object&) { ++n; });
    return n;
}

// Remembers the queue length at opening. If an outer flush is at entry 2 of 5 and a scope adds
// three components, that scope wakes entries 5 to 7, cuts the queue back to 5, and the outer flush
// goes on with entry 3.
World::BuildScope::BuildScope() : _start(World::Get()._awakeQueue.size()) {
    ++World::Get()._buildDepth;
}

World::BuildScope::~BuildScope() {
    World& w = World::Get();
    // A scope opened while an outer flush runs wakes only what it built, at once, so a
    // builder called from an Awake has its objects ready before the next Awake.
    if (--w._buildDepth == 0) w.FlushAwake(_start);
}

// Inside a scope the component is only noted, so its Awake sees the finished hierarchy; outside
// one it is synced at once.
void World::QueueAwake(Component* c) {
    if (_buildDepth > 0) {
        _awakeQueue.push_back(Ref<Component>(c));
        return;
    }
    SyncComponent(c);
}

void World::FlushAwake(size_t from) {
    // Components added by an Awake go to the end of the queue and are handled here too.
    for (size_t i = from; i < _awakeQueue.size(); ++i) {
        // Looked up by index on each turn, since an Awake can grow the queue and move its storage.
        Component* c = _awakeQueue[i].Get();
        if (c) SyncComponent(c);
    }
    // The size check matters when an Awake has shortened the queue, as Reset does: resizing then
    // would add empty entries.
    if (from < _awakeQueue.size()) _awakeQueue.resize(from);
}

// Compares what the component should be with what it was last told and calls only the difference,
// so repeated calls are harmless.
void World::SyncComponent(Component* c) {
    if (!c || !c->_object) return;
    if (_buildDepth > 0 && !c->_awoken) return;  // the scope's flush will do it
    const bool activeH = c->_object->ActiveInHierarchy();
    if (activeH && !c->_awoken) {
        // Set before the call, so a sync triggered from inside Awake does not run it a second
        // time.
        c->_awoken = true;
        Ref<Component> ref(c);
        c->Awake();
        // Awake may have destroyed its own component, after which c must not be touched.
        if (!ref) return;
    }
    // _enabled is read after Awake, so a component that switches itself off there gets no
    // OnEnable.
    const bool want = activeH && c->_enabled && c->_awoken;
    if (want && !c->_enabledCalled) {
        c->_enabledCalled = true;
        c->OnEnable();
    } else if (!want && c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
    }
}

// Gathers the components before syncing them, because their callbacks may change the tree.
// Inactive objects are included, as those are the ones that need OnDisable.
void World::SyncSubtree(Object& root) {
    std::vector<Ref<Component>> comps;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->_components) comps.emplace_back(c.get());
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
            stack.push_back(it->get());
    }
    for (auto& r : comps)
        if (Component* c = r.Get()) SyncComponent(c);
}

// A change of s_orderEpoch forces a new walk, while a change of s_structureEpoch alone only thins
// the list: A, B, C with B destroyed becomes A, C. Thinning cannot bring a component back, so
// whatever reactivates an object must move s_orderEpoch.
const std::vector<Ref<Component>>& World::PhaseList(bool late) {
    Phase& phase = late ? _latePhase : _updatePhase;
    // A component without Update stays in the update list until it has started, since RunUpdate
    // also calls Start.
    const auto idle = [late](const Component& c) {
        return late ? c._noLateUpdate : (c._started && c._noUpdate);
    };
    if (phase.epoch == Object::s_orderEpoch) {
        if (phase.stale || phase.structure != Object::s_structureEpoch) {
            // Nothing added or moved since the walk: a new one would give this list less
            // what is gone, idle or no longer active, and thinning it costs no tree walk.
            std::erase_if(phase.list, [&](const Ref<Component>& r) {
                const Component* c = r.Get();
                return !c || idle(*c) || !c->GetObject().ActiveInHierarchy();
            });
            phase.structure = Object::s_structureEpoch;
            phase.stale = false;
        }
        return phase.list;
    }
    phase.list.clear();
    phase.epoch = Object::s_orderEpoch;
    phase.structure = Object::s_structureEpoch;
    phase.stale = false;
    // Only active subtrees: an inactive object hides all its descendants, so no object has
    // to be asked about its parents.
    Walk(true, [&](Object& o) {
        for (auto& c : o._components)
            if (!idle(*c)) phase.list.emplace_back(c.get());
    });
    return phase.list;
}

// Runs all due Starts before the first Update, so an Update can rely on what the others in the
// list set up. Components created meanwhile are not in this list and wait for the next call.
void World::RunUpdate() {
    const auto& list = PhaseList(false);
    for (auto& r : list) {
        Component* c = r.Get();
        if (c && c->_awoken && !c->_started && c->IsActiveAndEnabled()) {
            c->_started = true;
            c->Start();
        }
    }
    for (auto& r : list) {
        Component* c = r.Get();
        // Checked again at each turn, since an earlier callback may have disabled or destroyed
        // this one.
        if (c && c->_started && !c->_noUpdate && c->IsActiveAndEnabled()) {
            c->Update();
            // The call itself can set _noUpdate. The entry is only marked here, because erasing it
            // would shift the list under the loop; the next PhaseList drops it.
            if (c->_noUpdate) _updatePhase.stale = true;
        }
    }
}

// Starts nothing itself: a component gets no LateUpdate until RunUpdate has started it.
void World::RunLateUpdate() {
    const auto& list = PhaseList(true);
    for (auto& r : list) {
        Component* c = r.Get();
        if (c && c->_started && !c->_noLateUpdate && c->IsActiveAndEnabled()) {
            c->LateUpdate();
            if (c->_noLateUpdate) _latePhase.stale = true;
        }
    }
}

void World::Broadcast(const std::function<void(Component&)>& hook) {
    // Every component of every loaded scene, inactive subtrees included: the hook itself
    // skips the ones that are not active and enabled when their turn comes.
    std::vector<Ref<Component>> snap;
    ForEachObject([&](Object& o) {
        for (auto& c : o._components) snap.emplace_back(c.get());
    });
    for (auto& r : snap)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) hook(*c);
}

void World::RequestDestroy(Object* o) { _destroyQueue.emplace_back(o); }

// Expects an object already detached from its parent or scene. All OnDisable calls come before the
// first OnDestroy, and memory is freed last.
void World::DestroyNow(std::unique_ptr<Object> obj) {
    // Callbacks first, over the whole subtree, while every object still exists.
    std::vector<Object*> order;
    std::vector<Object*> stack{obj.get()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        o->_destroying = true;
        for (auto& c : o->_children) stack.push_back(c.get());
    }
    for (Object* o : order) {
        for (auto& c : o->_components) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    for (Object* o : order)
        for (auto& c : o->_components)
            if (c->_awoken) c->OnDestroy();
    // Subscriptions end and slots are released before the memory goes, so no observer or Ref can
    // reach a freed component.
    for (Object* o : order) {
        for (auto& c : o->_components) c->_subscriptions.clear();
        o->Unregister();
        for (auto& c : o->_components) {
            detail::SlotTable::Get().Remove(c->_slot);
            c->_slot = 0;
        }
    }
    obj.reset();
    // Removal leaves the order of the rest unchanged, so s_orderEpoch stays and the phase lists
    // are merely thinned.
    ++Object::s_structureEpoch;
}

void World::EndOfFrame() {
    // Removal may request more removal (OnDestroy handlers); loop until quiet.
    while (!_destroyQueue.empty()) {
        // Handlers append to _destroyQueue while this batch runs; their requests form the next
        // round.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& r : queue) {
            Object* o = r.Get();
            // Already gone, for example a child whose parent came earlier in the batch.
            if (!o) continue;
            auto& list = o->_parent ? o->_parent->_children : o->_scene->_roots;
            auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
            if (it == list.end()) continue;
            std::unique_ptr<Object> owned = std::move(*it);
            // Detached before its callbacks run, so walks and searches made from them no longer
            // meet it.
            list.erase(it);
            DestroyNow(std::move(owned));
        }
    }
    for (const auto& name : _unloads) {
        if (Scene* s = GetScene(name)) DoUnload(s);
    }
    _unloads.clear();
    // Loads in order; one held back blocks the ones after it.
    size_t i = 0;
    // Moved out because a builder may call LoadScene, which appends to _loads.
    auto loads = std::move(_loads);
    _loads.clear();
    for (; i < loads.size(); ++i) {
        auto& l = loads[i];
        if (!l.op->allowSceneActivation) {
            // A held load reports 0.9 with isDone still false and is tried again at the next
            // EndOfFrame.
            l.op->progress = 0.9f;
            break;
        }
        DoLoad(l.name, l.mode, l.op);
    }
    // With A, B, C queued and B held, A loads and the new queue is B, C, then anything requested
    // during A's load.
    std::vector<PendingLoad> rest(loads.begin() + static_cast<long>(i), loads.end());
    rest.insert(rest.end(), _loads.begin(), _loads.end());
    _loads = std::move(rest);
}

void World::DoUnload(Scene* scene) {
    // Set first, so ActiveScene passes over this scene and objects created by OnDestroy handlers
    // do not land in it.
    scene->_unloading = true;
    auto roots = std::move(scene->_roots);
    scene->_roots.clear();
    for (auto& r : roots) DestroyNow(std::move(r));
    scene->_loaded = false;
    // This frees the scene; the pointer is dead afterwards.
    std::erase_if(_scenes, [scene](auto& s) { return s.get() == scene; });
    ++Object::s_structureEpoch;
}

void World::DoLoad(const std::string& name, LoadSceneMode mode,
                   const std::shared_ptr<AsyncOperation>& op) {
    auto it = _builders.find(name);
    // Tested before anything is unloaded, so an unknown name leaves the current scenes in place.
    // The operation is still marked done, so nobody waits on it forever, but completed is not
    // called.
    if (it == _builders.end()) {
        Log::Error("scene not registered: \"" + name + "\"");
        op->isDone = true;
        op->progress = 1.0f;
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // Copied because DoUnload erases from _scenes.
        std::vector<Scene*> old;
        for (auto& s : _scenes) old.push_back(s.get());
        for (Scene* s : old) DoUnload(s);
    }
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = _scenes.back().get();
    scene->_loaded = true;
    ++Object::s_structureEpoch;
    ++Object::s_orderEpoch;
    // Saved because a builder can itself load a scene immediately.
    Scene* prev = _building;
    _building = scene;
    {
        // Closing this scope runs the Awake calls, unless an outer scope is open, so they precede
        // isDone and completed.
        BuildScope scope;
        it->second(*scene);
        _building = prev;  // Awake handlers that create roots put them in the active scene
    }
    op->isDone = true;
    op->progress = 1.0f;
    if (op->completed) op->completed();
}

}  // namespace engine
