/*
 * Turns raw key and pointer events into key state and component callbacks. ProcessFrame takes a
 * frame's events in order; each pointer event hit-tests the object tree, updates the hover chain
 * and then sends down, drag, up or click to handlers found by walking up from the object hit. The
 * handlers chosen at the press are kept in the shared input state until the release, so a drag
 * stays with its object even when the pointer leaves it.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <set>

#include "draw_walk.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine_state.hpp"

namespace engine {
namespace {
detail::InputState& S() { return detail::State().input; }

// A mask met on the way down, kept as the inverse of its world matrix so that a canvas point can
// be tested in the mask's own space.
struct ClipEntry {
    Affine2 inverse;
    Rect rect;
};

// Walks the tree depth first in drawing order and lets each later match replace `best`, so the
// frontmost target wins. `clips` holds the masks of the ancestors only.
void Collect(Object& o, const Affine2& parentWorld, std::vector<ClipEntry>& clips, Vec2 p,
             Object*& best) {
    if (!o.ActiveSelf()) return;
    const Affine2 world = parentWorld * o.LocalMatrix();
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->Enabled() && !g->blocksRaycasts) return;  // the whole subtree lets touches through
    // A point outside an ancestor's mask rules out the children as well, since they are clipped by
    // the same masks.
    for (const ClipEntry& c : clips)
        if (!c.rect.Contains(c.inverse.Apply(p))) return;
    bool target = false;
    for (auto& c : o.Components())
        if (c->Enabled() && c->IsRaycastTarget()) target = true;
    if (target && o.LocalRect().Contains(world.Inverse().Apply(p))) best = &o;  // later = in front
    const bool clip = o.GetComponent<RectMask>() != nullptr;
    // Pushed after the object's own test, so a mask limits its children, and popped below so that
    // siblings are not clipped by it.
    if (clip) clips.push_back({world.Inverse(), o.LocalRect()});
    for (size_t i = 0; i < o.Children().size(); ++i)
        Collect(*o.Children()[i], world, clips, p, best);
    if (clip) clips.pop_back();
}

/// First object from `start` up whose enabled components handle `mask`.
Object* FindHandler(Object* start, unsigned mask) {
    for (Object* o = start; o; o = o->Parent()) {
        // An inactive object is passed over, but the walk goes on, as a parent further up may
        // still be active.
        if (!o->ActiveInHierarchy()) continue;
        for (auto& c : o->Components())
            if (c->IsActiveAndEnabled() && (c->PointerEvents() & mask)) return o;
    }
    return nullptr;
}

template <class Fn>
void Send(Object* o, unsigned mask, Fn fn) {
    if (!o) return;
    // The receivers are listed before any callback runs, because a callback may change the
    // component list. Each one is then looked up again through its Ref and skipped if it is gone.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->Components())
        if (c->IsActiveAndEnabled() && (c->PointerEvents() & mask)) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get()) fn(*c);
}

// Compares the old and new chains from the hit object up to its root. Moving from child B to child
// C of the same parent A sends exit to B and enter to C, and nothing to A. A null hit empties the
// chain, so everything hovered gets an exit.
void UpdateHover(Object* hit) {
    detail::InputState& s = S();
    std::vector<Ref<Object>> chain;
    for (Object* o = hit; o; o = o->Parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<Object>>& list, const Ref<Object>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    auto old = s.hovered;
    // Stored before the callbacks, so that a handler sees the new hover state.
    s.hovered = chain;
    for (auto& r : old)
        if (!contains(chain, r))
            Send(r.Get(), kPointerExit, [&](Component& c) { c.OnPointerExit(s.data); });
    // Enters run from the root down to the hit object, while exits above run from the object up.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it))
            Send(it->Get(), kPointerEnter, [&](Component& c) { c.OnPointerEnter(s.data); });
}

void PointerDown(Vec2 p) {
    detail::InputState& s = S();
    s.pointerDown = true;
    s.pointer = p;
    // Clears what the last press left behind, such as its delta and drag flag.
    s.data = {};
    s.data.position = p;
    s.data.pressPosition = p;
    Object* hit = Input::HitTest(p);
    s.data.hit = Ref<Object>(hit);
    UpdateHover(hit);
    Object* down = FindHandler(hit, kPointerDown);
    Object* click = FindHandler(hit, kPointerClick);
    // The press belongs to the down handler, or to the click handler when none takes downs.
    s.downHandler = Ref<Object>(down ? down : click);
    s.clickHandler = Ref<Object>(click);
    s.dragHandler = Ref<Object>(FindHandler(hit, kPointerDrag));
    s.eligibleForClick = true;
    s.data.pointerPress = s.downHandler;
    // Only a real down handler gets this call; Send does nothing when `down` is null.
    Send(down, kPointerDown, [&](Component& c) { c.OnPointerDown(s.data); });
}

void PointerMove(Vec2 p) {
    detail::InputState& s = S();
    s.data.delta = p - s.pointer;
    s.pointer = p;
    s.data.position = p;
    Object* hit = Input::HitTest(p);
    s.data.hit = Ref<Object>(hit);
    UpdateHover(hit);
    // Without a press a move only updates the position and the hover.
    if (!s.pointerDown) return;
    // The distance is measured from the press position, not from the last move, so slow movement
    // adds up to a drag. The move that crosses the threshold sends both OnBeginDrag and the first
    // OnDrag.
    if (!s.data.dragging && s.dragHandler &&
        (p - s.data.pressPosition).Length() >= Input::kDragThreshold) {
        s.data.dragging = true;
        s.eligibleForClick = false;  // a drag is not a tap
        Send(s.dragHandler.Get(), kPointerDrag, [&](Component& c) { c.OnBeginDrag(s.data); });
    }
    if (s.data.dragging)
        Send(s.dragHandler.Get(), kPointerDrag, [&](Component& c) { c.OnDrag(s.data); });
}

void PointerUp(Vec2 p) {
    detail::InputState& s = S();
    if (!s.pointerDown) return;
    // A release at a new place first counts as a move, so hover and drag catch up with it.
    if (!(p == s.pointer)) PointerMove(p);
    s.pointerDown = false;
    s.data.position = p;
    Send(s.downHandler.Get(), kPointerUp, [&](Component& c) { c.OnPointerUp(s.data); });
    Object* hit = Input::HitTest(p);
    // The click needs the same handler under the release as under the press. Pressing a button's
    // label and releasing on its icon still clicks, as both lead up to the button.
    if (s.eligibleForClick && s.clickHandler &&
        FindHandler(hit, kPointerClick) == s.clickHandler.Get())
        Send(s.clickHandler.Get(), kPointerClick, [&](Component& c) { c.OnPointerClick(s.data); });
    if (s.data.dragging)
        Send(s.dragHandler.Get(), kPointerDrag, [&](Component& c) { c.OnEndDrag(s.data); });
    // Cleared after OnEndDrag, so that handler still sees the drag flag set.
    s.data.dragging = false;
    s.downHandler.Reset();
    s.clickHandler.Reset();
    s.dragHandler.Reset();
}
}  // namespace

bool Input::GetKeyDown(Key k) { return S().downThisFrame.count(k) > 0; }
bool Input::GetKey(Key k) { return S().held.count(k) > 0; }
bool Input::IsPointerDown() { return S().pointerDown; }
Vec2 Input::PointerPosition() { return S().pointer; }

void Input::Inject(const InputEvent& e) { S().injected.push_back(e); }

std::vector<InputEvent> Input::TakeInjected() {
    auto out = std::move(S().injected);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    S().injected.clear();
    return out;
}

Object* Input::HitTest(Vec2 p) {
    Object* best = nullptr;
    std::vector<ClipEntry> clips;
    // Roots share one `best`, so a hit in a later root replaces one in an earlier root.
    for (Object* root : OrderedRoots()) Collect(*root, Affine2{}, clips, p, best);
    return best;
}

void Input::ProcessFrame(std::vector<InputEvent>& events) {
    detail::InputState& s = S();
    s.downThisFrame.clear();
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::KeyDown:
                // A KeyDown for a key already held is a repeat and does not count as a new press.
                if (!s.held.count(e.key)) s.downThisFrame.insert(e.key);
                s.held.insert(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                s.held.erase(e.key);
                break;
            case InputEvent::Kind::PointerDown:
                PointerDown(e.position);
                break;
            case InputEvent::Kind::PointerMove:
                PointerMove(e.position);
                break;
            case InputEvent::Kind::PointerUp:
                PointerUp(e.position);
                break;
            default:
                break;
        }
    }
    // A key pressed and released within one frame still counts as down in it.
    for (const InputEvent& e : events)
        if (e.kind == InputEvent::Kind::KeyDown && e.key != Key::Unknown) {
            bool released = false;
            for (const InputEvent& u : events)
                if (u.kind == InputEvent::Kind::KeyUp && u.key == e.key) released = true;
            if (released) s.held.erase(e.key);
        }
}

}  // namespace engine
