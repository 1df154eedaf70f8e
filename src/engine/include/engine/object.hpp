#pragma once
// Scene objects: a named tree with a tag, an active flag, a 2D layout rectangle and
// components. An object owns its children and components; everything else holds Refs.
// Removal (Destroy) is carried out at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

class Scene;
class RectMask;
class CachedLayer;
class CanvasGroup;

/// A node of the scene tree. Created with Create; owned by its parent or its scene; removed
/// with Destroy. Everyone else holds a Ref<Object>.
class Object {
public:
    /// Runs only through removal (Destroy, scene unload, World::Reset).
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Creates an object under `parent`, or as a root of the scene being built (or the
    /// active scene) when parent is null.
    static Object& Create(std::string name, Object* parent = nullptr);

    // --- identity -------------------------------------------------------------------------
    /// Name for lookups (Find, paths) and logs.
    const std::string& Name() const { return _name; }
    /// Renames; lookups see the new name at once.
    void SetName(std::string name) {
        _name = std::move(name);
        ++s_structureEpoch;  // what World::Find remembers
    }
    /// The mark World::FindWithTag looks for ("" by default).
    const std::string& Tag() const { return _tag; }
    /// Sets the mark.
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// A handle that reads empty once this object is removed.
    Ref<Object> GetRef() { return Ref<Object>(this); }
    /// The scene owning this object's tree (the surviving scene after DontDestroyOnLoad).
    Scene* GetScene() const { return _scene; }

    // --- activity -------------------------------------------------------------------------
    /// Its own active flag, whatever its parents say.
    bool ActiveSelf() const { return _activeSelf; }
    /// Active and all parents active: only then it updates, draws and takes touches.
    bool ActiveInHierarchy() const;
    /// Sets the flag; OnEnable / OnDisable of the subtree run at once.
    void SetActive(bool active);

    /// Requests removal at the end of the frame (with all children and components).
    void Destroy();
    /// True from Destroy until the object is gone.
    bool IsDestroying() const { return _destroying; }
    /// Keeps this root object alive across single scene loads.
    void DontDestroyOnLoad();

    // --- tree -----------------------------------------------------------------------------
    /// The parent, or null for a root.
    Object* Parent() const { return _parent; }
    /// Number of direct children.
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// The child at index (drawing order), or null when out of range.
    Object* Child(int index) const;
    /// Direct children in drawing order; do not keep the pointers across frames.
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    /// Moves under another parent (null: a root of the same scene) at the end of its list
    /// or at `index`. The layout values are kept as they are (local).
    void SetParent(Object* parent, int index = -1);
    /// Place among its siblings (0 = drawn first), -1 when detached.
    int SiblingIndex() const;
    /// Moves among its siblings; the index is clamped to the list.
    void SetSiblingIndex(int index);
    /// Drawn after (and hit before) its siblings.
    void SetAsLastSibling() { SetSiblingIndex(ChildCount() < 0 ? 0 : 1 << 30); }
    /// Child by name, or by a path of names joined with "/" ("NameMask/Name/Text").
    Object* Find(std::string_view path) const;
    /// The first object in this subtree (depth first, self included) with this name.
    Object* FindInChildren(std::string_view name);

    // --- layout ---------------------------------------------------------------------------
    /// Position of the pivot, relative to the centre of the parent's rectangle (canvas units).
    Vec2 position;
    /// Width and height of the rectangle.
    Vec2 size{100, 100};
    /// Which point of the rectangle sits at `position`, 0..1 on each axis (0.5 = centre).
    Vec2 pivot{0.5f, 0.5f};
    /// Scale of the rectangle and its children about the pivot.
    Vec2 scale{1, 1};
    /// Degrees, counter-clockwise, about the pivot.
    float rotation = 0.0f;

    /// Transform from this object's local space (origin at the pivot) to the canvas.
    Affine2 WorldMatrix() const;
    /// Transform from this object's local space to its parent's.
    Affine2 LocalMatrix() const;
    /// Centre of the rectangle relative to the pivot, in local space.
    Vec2 LocalCenter() const { return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}; }
    /// The rectangle in local space (the pivot at the origin).
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    /// The pivot on the canvas.
    Vec2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
    /// Sets `position` so the pivot lands on this canvas point.
    void SetWorldPosition(Vec2 world);
    /// SetWorldPosition, then WorldPosition (the point as placed, rounding included), with
    /// the parents' layouts looked at once instead of twice.
    Vec2 MoveToWorld(Vec2 world);
    /// Canvas point to this object's local space.
    Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    /// Makes the rectangle fill the parent's (same size, centred).
    void FillParent();
    /// While one is open its owner promises that no layout changes: each world matrix is
    /// then checked against its parents once, not on every ask (a parent of many children
    /// is asked by each of them).
    class SteadyLayouts {
    public:
        SteadyLayouts() { s_steadyPass = ++s_steadyPasses; }
        ~SteadyLayouts() { s_steadyPass = 0; }
        SteadyLayouts(const SteadyLayouts&) = delete;
        SteadyLayouts& operator=(const SteadyLayouts&) = delete;
    };

    // --- components -----------------------------------------------------------------------
    template <class T, class... Args>
    /// Adds a component; its Awake runs now, or when the enclosing build scope closes.
    /// The reference stays valid until the object is removed.
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    /// The first component of type T (or derived), or null.
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    /// Every component of type T, in the order added.
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Self first, then children depth first (inactive ones too when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    /// Appends every T of this subtree, depth first.
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : _children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    /// The first T on this object or the nearest parent that has one.
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Every component in the order added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// The components the drawing walk treats apart, looked up once: it asks for them on
    /// every object, several times a frame, and components are only ever added.
    struct DrawParts {
        size_t seen = 0;  // components looked at
        RectMask* mask = nullptr;
        CachedLayer* layer = nullptr;
        std::vector<CanvasGroup*> groups;
    };
    const DrawParts& Parts() const;

private:
    friend class World;
    friend class Scene;
    template <class T>
    friend class Ref;
    friend class Component;

    Object(std::string name);
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActive(bool wasActive);
    void Unregister();

    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _destroying = false;
    // ActiveInHierarchy is asked for every component several times a frame; the answer is
    // kept until any object's active flag or parent changes (which moves the epoch on).
    static inline uint64_t s_hierarchyEpoch = 1;
    mutable uint64_t _activeCacheEpoch = 0;
    mutable bool _activeCache = false;
    // Anything that changes which components the frame passes visit, or their order
    // (creation, removal, parents, sibling order, activity, new components).
    static inline uint64_t s_structureEpoch = 1;
    // The part of those changes that can put a component into the frame passes or move one
    // there (additions, parents, sibling order, activation). Removal and deactivation only
    // leave entries the passes skip, so their lists are thinned instead of walked anew.
    static inline uint64_t s_orderEpoch = 1;
    // Matrices are asked for far more often than layouts change: both are kept with the
    // values they were made from and remade only when one of those differs. Each new
    // world matrix takes a fresh stamp, so children see that their parent's moved.
    struct MatrixCache {
        Vec2 position, scale, parentCenter;
        float rotation = 0;
        Affine2 local;
        bool localValid = false;
        Affine2 world;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;
        uint64_t steadyPass = 0;  // checked during this pass of SteadyLayouts
    };
    static inline uint64_t s_matrixStamp = 0;
    static inline uint64_t s_steadyPass = 0;  // 0 outside SteadyLayouts
    static inline uint64_t s_steadyPasses = 0;
    mutable MatrixCache _matrices;
    mutable DrawParts _parts;
    const Affine2& CachedLocal() const;
    const Affine2& CachedWorld() const;
    Object* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (target) {
        _index = target->_slot;
        _generation = target->_generation;
    }
}

}  // namespace engine
