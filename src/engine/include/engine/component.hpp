#pragma once
// Behaviour attached to a scene object. Hooks run on the engine's main thread:
//   Awake      once, when the component is added (deferred to the end of a template or
//              scene build, so fields set by the builder are in place),
//   OnEnable / OnDisable   when it becomes active and enabled in the hierarchy, or stops,
//   Start      once, before its first Update,
//   Update     every frame; LateUpdate after every Update of the frame,
//   OnDestroy  when its object is removed (at the end of the frame).
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"

namespace engine {

class Object;
struct PointerEventData;
struct Collision2D;

/// Pointer events a component may handle; bubbled from the hit object to its parents.
enum PointerEventMask : unsigned {
    kPointerNone = 0,
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kPointerDrag = 1u << 5,  // begin drag, drag, end drag
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *_object; }
    /// Shorthand for the owner's name (logs, lookups).
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Ties a subscription to this component: it ends when the component is removed.
    void AddSubscription(Subscription s) { _subscriptions.push_back(std::move(s)); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    /// App sent to the background (true) or back (false); quitting.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Pointer events; declare the handled ones in PointerEvents().
    virtual unsigned PointerEvents() const { return kPointerNone; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}

    /// Collision notices from the physics world (both bodies' components receive them).
    virtual void OnCollisionEnter2D(const Collision2D&) {}

    /// True for components that take part in hit-testing (a raycast target).
    virtual bool IsRaycastTarget() const { return false; }
    /// Drawing hook, called in tree order (parents before children, earlier siblings first).
    virtual void Draw(class Renderer&, const class DrawContext&) {}

private:
    friend class Object;
    friend class World;
    Object* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    std::vector<Subscription> _subscriptions;

    template <class T>
    friend class Ref;
};

}  // namespace engine
