/*
 * Keeps a tree of objects in which parents own their children and scenes own the roots, so every
 * move hands a unique_ptr from one list to another. Changes to the tree bump shared epoch
 * counters; the cached active state is checked against one of them. Matrices work differently:
 * each cache remembers the inputs it was built from and its parent's stamp, so a changed position
 * is noticed at the next read without any notification.
 */
#include "engine/object.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"

namespace engine {

Object::Object(std::string name) : _name(std::move(name)) {
    _slot = detail::SlotTable::Get().Add(this, _generation);
}

Object::~Object() { Unregister(); }

void Object::Unregister() {
    // Zero marks an object that holds no slot, so the destructor's call does nothing after an
    // earlier Unregister.
    if (_slot) {
        detail::SlotTable::Get().Remove(_slot);
        _slot = 0;
    }
}

Object& Object::Create(std::string name, Object* parent) {
    std::unique_ptr<Object> obj(new Object(std::move(name)));
    // The reference stays good after obj is moved into a list, because only the pointer moves, not
    // the object.
    Object& ref = *obj;
    if (parent) {
        ref._parent = parent;
        ref._scene = parent->_scene;
        parent->_children.push_back(std::move(obj));
    } else {
        Scene* scene = World::Get().ActiveScene();
        ref._scene = scene;
        scene->_roots.push_back(std::move(obj));
    }
    ++s_structureEpoch;
    ++s_orderEpoch;
    return ref;
}

bool Object::ActiveInHierarchy() const {
    // One bump of s_hierarchyEpoch makes every cached answer stale at once. The recursion
    // refreshes the parents' caches on the way up and stops early at an object that is itself
    // inactive.
    if (_activeCacheEpoch != s_hierarchyEpoch) {
        _activeCache = _activeSelf && (!_parent || _parent->ActiveInHierarchy());
        _activeCacheEpoch = s_hierarchyEpoch;
    }
    return _activeCache;
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Must come before SyncSubtree, so that ActiveInHierarchy no longer answers from the old
    // cache.
    ++s_hierarchyEpoch;
    ++s_structureEpoch;
    if (active) ++s_orderEpoch;
    World::Get().SyncSubtree(*this);
}

void Object::Destroy() {
    // Repeated calls file only one request.
    if (_destroying) return;
    _destroying = true;
    World::Get().RequestDestroy(this);
}

void Object::DontDestroyOnLoad() {
    if (_parent) {
        Log::Error("DontDestroyOnLoad only works for root objects: " + _name);
        return;
    }
    World& w = World::Get();
    Scene& target = w.PersistentScene();
    if (_scene == &target) return;
    auto& roots = _scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [this](auto& p) { return p.get() == this; });
    if (it == roots.end()) return;
    // Ownership has to leave the list before the erase, which would otherwise delete this object.
    std::unique_ptr<Object> self = std::move(*it);
    roots.erase(it);
    target._roots.push_back(std::move(self));
    ++s_structureEpoch;
    ++s_orderEpoch;
    // Each object stores its own scene pointer, so the whole subtree is walked.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->_scene = &target;
        for (auto& c : o->_children) stack.push_back(c.get());
    }
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[index].get();
}

// Keeps position, scale and rotation as they are, so under a different parent the object can land
// elsewhere in the world. A null parent makes it a root of its current scene. A negative index
// appends, and with an unchanged parent does nothing.
void Object::SetParent(Object* parent, int index) {
    if (parent == _parent && index < 0) return;
    // Climbs from the new parent to its root; meeting this object there means the new parent is
    // the object itself or one of its descendants.
    for (Object* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error("SetParent would make a loop: " + _name);
            return;
        }
    // Read while the old parent is still in place, for the comparison at the end.
    const bool wasActive = ActiveInHierarchy();
    // Take ownership out of the old place.
    std::vector<std::unique_ptr<Object>>& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    _parent = parent;
    ++s_hierarchyEpoch;
    ++s_structureEpoch;
    ++s_orderEpoch;
    Scene* newScene = parent ? parent->_scene : _scene;
    std::vector<std::unique_ptr<Object>>& to = parent ? parent->_children : newScene->_roots;
    // The index counts after the removal. Moving A to 2 in [A, B, C] leaves [B, C], so 2 is the
    // end and the result is [B, C, A].
    if (index < 0 || index >= static_cast<int>(to.size()))
        to.push_back(std::move(self));
    else
        to.insert(to.begin() + index, std::move(self));
    if (newScene != _scene) {
        std::vector<Object*> stack{this};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            o->_scene = newScene;
            for (auto& c : o->_children) stack.push_back(c.get());
        }
    }
    if (wasActive != ActiveInHierarchy()) World::Get().SyncSubtree(*this);
}

int Object::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    const int cur = SiblingIndex();
    // Also keeps an empty list away from the clamp, whose upper bound would be -1.
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    std::unique_ptr<Object> self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    ++s_structureEpoch;
    ++s_orderEpoch;
}

// Follows names separated by slashes, one level of direct children per part: "a/b" takes child a,
// then its child b. The first of equal names wins, and an empty path gives this object.
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// Depth first, starting with this object: a match deep under the first child comes before the
// second child.
Object* Object::FindInChildren(std::string_view name) {
    if (_name == name) return this;
    for (auto& c : _children)
        if (Object* f = c->FindInChildren(name)) return f;
    return nullptr;
}

const Affine2& Object::CachedLocal() const {
    const Vec2 parentCenter = _parent ? _parent->LocalCenter() : Vec2{};
    MatrixCache& m = _matrices;
    // Compares every input of the matrix, including the parent's center, which can change without
    // this object being touched.
    if (m.localValid && m.position == position && m.scale == scale && m.rotation == rotation &&
        m.parentCenter == parentCenter)
        return m.local;
    m.position = position;
    m.scale = scale;
    m.rotation = rotation;
    m.parentCenter = parentCenter;
    m.localValid = true;
    m.stamp = 0;  // the world matrix follows
    const Vec2 origin = position + parentCenter;
    if (rotation == 0.0f) {
        // The same numbers the full product gives for an unturned rectangle, without sincos.
        m.local = {scale.x, 0, 0, scale.y, origin.x, origin.y};
    } else {
        m.local =
            Affine2::Translate(origin) * Affine2::RotateDegrees(rotation) * Affine2::Scale(scale);
    }
    return m.local;
}

const Affine2& Object::CachedWorld() const {
    MatrixCache& m = _matrices;
    // Within one nonzero pass the first read settles the matrix, and later reads skip all checks,
    // even if position was assigned in between.
    if (s_steadyPass != 0 && m.steadyPass == s_steadyPass) return m.world;
    const Affine2& local = CachedLocal();
    // The comma runs the parent's update first, so its stamp is current when read. If the parent
    // was rebuilt and went from stamp 5 to 9, a child that stored 5 sees the mismatch and rebuilds
    // too. Roots use 0.
    const uint64_t parentStamp = _parent ? (_parent->CachedWorld(), _parent->_matrices.stamp) : 0;
    m.steadyPass = s_steadyPass;
    if (m.stamp != 0 && m.parentStamp == parentStamp) return m.world;
    // Composed from this object outwards, in the order the uncached walk always used, so
    // positions round exactly as they did.
    Affine2 w = local;
    for (const Object* p = _parent; p; p = p->_parent) w = p->CachedLocal() * w;
    m.world = w;
    m.parentStamp = parentStamp;
    // Incremented before use, which leaves 0 free to mean that the world matrix must be rebuilt.
    m.stamp = ++s_matrixStamp;
    return m.world;
}

Affine2 Object::LocalMatrix() const { return CachedLocal(); }

Affine2 Object::WorldMatrix() const { return CachedWorld(); }

void Object::SetWorldPosition(Vec2 world) {
    if (!_parent) {
        position = world;
        return;
    }
    // Undoes what CachedLocal adds. With the parent's matrix a plain shift by (100, 0) and its
    // center at (50, 20), world (160, 20) becomes (60, 20) in the parent and position (10, 0).
    const Vec2 inParent = _parent->WorldMatrix().Inverse().Apply(world);
    position = inParent - _parent->LocalCenter();
}

const Object::DrawParts& Object::Parts() const {
    DrawParts& p = _parts;
    // Resumes where the last call stopped, so each component is cast only once. This holds while
    // components already counted stay in place. The first mask and first layer win; groups are all
    // kept.
    for (; p.seen < _components.size(); ++p.seen) {
        Component* c = _components[p.seen].get();
        if (!p.mask) p.mask = dynamic_cast<RectMask*>(c);
        if (!p.layer) p.layer = dynamic_cast<CachedLayer*>(c);
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) p.groups.push_back(g);
    }
    return p;
}

// Sets the position as SetWorldPosition does, but also returns the resulting world position, which
// may differ from the request by rounding.
Vec2 Object::MoveToWorld(Vec2 world) {
    if (!_parent) {
        position = world;
        return WorldPosition();
    }
    position = _parent->CachedWorld().Inverse().Apply(world) - _parent->LocalCenter();
    // Every parent was brought up to date just above and none has moved since: only this
    // object's own matrix can be new, and the world one is composed as CachedWorld does.
    const Affine2& local = CachedLocal();
    MatrixCache& m = _matrices;
    const uint64_t parentStamp = _parent->_matrices.stamp;
    if (m.stamp == 0 || m.parentStamp != parentStamp) {
        Affine2 w = local;
        // Reads the stored local matrices directly, which is valid only because the parent's
        // CachedWorld ran above.
        for (const Object* p = _parent; p; p = p->_parent) w = p->_matrices.local * w;
        m.world = w;
        m.parentStamp = parentStamp;
        m.stamp = ++s_matrixStamp;
    }
    return m.world.Apply({0, 0});
}

// Copies the parent's size once; later changes to it are not followed. A root keeps its own size.
void Object::FillParent() {
    if (_parent) size = _parent->size;
    position = {0, 0};
    pivot = {0.5f, 0.5f};
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and slot are set before QueueAwake is given the component.
    raw->_object = this;
    raw->_slot = detail::SlotTable::Get().Add(raw, raw->_generation);
    _components.push_back(std::move(c));
    ++s_structureEpoch;
    ++s_orderEpoch;
    World::Get().QueueAwake(raw);
}

}  // namespace engine
