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

/// Base of every behaviour. Owned by its object (added with Object::AddComponent); others
/// hold a Ref. All hooks run on the main thread, inside the Engine's frame or a build.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The owning object; valid for the component's whole life.
    Object& GetObject() const { return *_object; }
    /// Shorthand for the owner's name (logs, lookups).
    const std::string& Name() const;

    /// The component's own switch (its object may still be inactive).
    bool Enabled() const { return _enabled; }
    /// Switches it; OnEnable / OnDisable run at once when that changes its activity.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Ties a subscription to this component: it ends when the component is removed.
    void AddSubscription(Subscription s) { _subscriptions.push_back(std::move(s)); }

    /// Once, when added (after the enclosing build scope closes).
    virtual void Awake() {}
    /// Each time it becomes active and enabled.
    virtual void OnEnable() {}
    /// Each time it stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once, in the update pass of the first frame it takes part in.
    virtual void Start() {}
    /// Every frame while active and enabled, after the per-frame stream.
    virtual void Update() { _noUpdate = true; }
    /// Every frame, after every Update of that frame.
    virtual void LateUpdate() { _noLateUpdate = true; }
    /// When its object is removed (at the end of the frame); Refs still resolve here.
    virtual void OnDestroy() {}

    /// App sent to the background (true) or back (false); quitting.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Once, when the app quits.
    virtual void OnApplicationQuit() {}

    /// Pointer events; declare the handled ones in PointerEvents().
    virtual unsigned PointerEvents() const { return kPointerNone; }
    /// Pointer went down on this object (or a child without a handler).
    virtual void OnPointerDown(PointerEventData&) {}
    /// The pointer that went down here went up (anywhere).
    virtual void OnPointerUp(PointerEventData&) {}
    /// Down and up on this object without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    /// The pointer moved onto this object or one of its children.
    virtual void OnPointerEnter(PointerEventData&) {}
    /// The pointer left this object and its children.
    virtual void OnPointerExit(PointerEventData&) {}
    /// A press here moved past Input::kDragThreshold.
    virtual void OnBeginDrag(PointerEventData&) {}
    /// Every move of that drag.
    virtual void OnDrag(PointerEventData&) {}
    /// The dragging pointer went up.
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
    // Set by the empty base hooks the first time they run: the frame passes leave such a
    // component out from then on.
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    std::vector<Subscription> _subscriptions;

    template <class T>
    friend class Ref;
};

}  // namespace engine
