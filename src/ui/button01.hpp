#pragma once
// Press feedback of a button: it grows a little while a pointer is on it or presses it,
// and shrinks back when clicked or left. Scaling ignores the time scale, so it still
// answers while a popup has stopped the game clock.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
}

namespace Yorrel::UI {

class Button01 : public engine::Component {
public:
    static constexpr float SCALE_TIME = 0.1f;
    static constexpr float EXPAND_RATE = 1.1f;

    /// The button on the same object; taken from it when left unset.
    engine::Ref<engine::Button> _button;
    /// Taken from the object's scale when the component is created.
    engine::Vec2 defaultScale{1.0f, 1.0f};
    engine::Vec2 expandScale{1.1f, 1.1f};

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    unsigned PointerEvents() const override {
        return engine::kPointerEnter | engine::kPointerDown | engine::kPointerExit;
    }
    void OnPointerEnter(engine::PointerEventData&) override { Expand(); }
    void OnPointerDown(engine::PointerEventData&) override { Expand(); }
    void OnPointerExit(engine::PointerEventData&) override { ScaleTo(defaultScale); }

private:
    void Expand();
    void ScaleTo(engine::Vec2 to);
    uint64_t _tweenId = 0;
};

}  // namespace Yorrel::UI
