#pragma once
// Keeps a screen layout clear of notches and rounded corners: once, when created, the
// object's rectangle is pulled inside the device's safe area. Its corners are taken as
// fractions of the parent's rectangle (the full screen for a top-level layout) and
// clamped into the safe area's fractions of the screen.
#include <optional>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {

class SafeArea : public engine::Component {
public:
    /// The rectangle to fit; the component's own object when left unset.
    engine::Ref<engine::Object> target;

    /// The screen in canvas units and the device's safe part of it (canvas units, origin
    /// at the centre, y up). No safe area given: the whole screen, as on desktop.
    static inline engine::Vec2 screenSize{720.0f, 1280.0f};
    static inline std::optional<engine::Rect> deviceSafeArea;

    void Awake() override { Apply(); }
    /// Fits the target now (Awake does it once; later changes of the device are not followed).
    void Apply();
};

}  // namespace Yorrel::UI
