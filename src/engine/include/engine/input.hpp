#pragma once
// Pointer (touch and mouse as one) and keys. Events are delivered at the start of each
// frame to the components of the object under the pointer, bubbling up to the nearest
// parent that handles them; opacity groups can make a subtree let touches through.
#include <vector>

#include "engine/backend.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

class Object;

/// What a pointer handler receives; valid only during the call.
struct PointerEventData {
    /// Pointer now, on the canvas.
    Vec2 position;
    /// Where it went down.
    Vec2 pressPosition;
    /// Movement since the previous event, canvas units.
    Vec2 delta;
    /// True between OnBeginDrag and OnEndDrag.
    bool dragging = false;
    /// The object the pointer went down on (the one whose handler took the press).
    Ref<Object> pointerPress;
    /// The object hit-testing found under the pointer.
    Ref<Object> hit;
};

/// Input of the run. State reads reflect the events delivered at the start of this frame.
class Input {
public:
    /// Key went down in this frame.
    static bool GetKeyDown(Key k);
    /// Key held now.
    static bool GetKey(Key k);
    /// The pointer (mouse button or finger) is down.
    static bool IsPointerDown();
    /// Last known pointer position on the canvas.
    static Vec2 PointerPosition();

    /// Queues an event for the next frame (tests, the simulator, the SDL backend).
    static void Inject(const InputEvent& e);
    /// Queues a pointer down at p for the next frame.
    static void InjectPointerDown(Vec2 p) {
        Inject({InputEvent::Kind::PointerDown, p, Key::Unknown});
    }
    /// Queues a pointer move to p for the next frame.
    static void InjectPointerMove(Vec2 p) {
        Inject({InputEvent::Kind::PointerMove, p, Key::Unknown});
    }
    /// Queues a pointer up at p for the next frame.
    static void InjectPointerUp(Vec2 p) { Inject({InputEvent::Kind::PointerUp, p, Key::Unknown}); }
    /// A key press (down and up in the same frame).
    static void InjectKeyDown(Key k) {
        Inject({InputEvent::Kind::KeyDown, {}, k});
        Inject({InputEvent::Kind::KeyUp, {}, k});
    }
    /// Down and up at one point, delivered in the next frame.
    static void InjectTap(Vec2 p) {
        InjectPointerDown(p);
        InjectPointerUp(p);
    }

    /// The front-most raycast target under this canvas point that takes touches, or null.
    static Object* HitTest(Vec2 canvasPoint);
    /// Distance in canvas units a pressed pointer must move before a drag starts.
    static constexpr float kDragThreshold = 10.0f;

private:
    friend class Engine;
    /// Run by the loop with this frame's events (backend ones and injected ones).
    static void ProcessFrame(std::vector<InputEvent>& events);
    /// Events queued by Inject, taken by the loop.
    static std::vector<InputEvent> TakeInjected();
};

}  // namespace engine
