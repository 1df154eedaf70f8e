#pragma once
// Interactive parts: button, toggle, slider.
#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/texture.hpp"

namespace engine {

class Image;

/// Raises onClick when pressed and released on it while interactable. With pictures for
/// the normal and pressed looks, it swaps its target image's picture while held.
class Button : public Component {
public:
    /// False: presses do nothing (the look stays normal).
    bool interactable = true;
    /// Published on every click; subscribe through AddListener to tie it to the button.
    Subject<> onClick;
    /// The image whose picture shows the pressed look.
    Ref<Image> targetGraphic;
    /// Picture while not held (null: the image is left as it is).
    std::shared_ptr<Sprite> normalSprite;
    /// Picture while held.
    std::shared_ptr<Sprite> pressedSprite;

    /// Adds a click handler for the button's lifetime.
    void AddListener(std::function<void()> fn) {
        AddSubscription(onClick.Subscribe(std::move(fn)));
    }
    /// Interactable here and in every opacity group above.
    bool IsInteractable() const;
    /// True while a press on it is held.
    bool IsPressed() const { return _pressed; }
    /// Runs the click as a tap would (tests, keyboard).
    void Click();

    /// Pointer handling (down shows pressed, click raises onClick).
    unsigned PointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kPointerExit;
    }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    /// A disabled button lets go of its pressed look.
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);
    bool _pressed = false;
};

/// On/off switch; its `graphic` object is shown while on.
class Toggle : public Component {
public:
    /// False: taps do not switch it.
    bool interactable = true;
    /// Shown while on.
    Ref<Object> graphic;
    /// The state; subscribe to follow it.
    ReactiveProperty<bool> isOn{false};
    /// Sets the state (publishes when it changes).
    void SetIsOn(bool on) { isOn.SetValue(on); }
    /// A click switches it.
    unsigned PointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEventData&) override;
    /// Shows or hides the graphic for the state it starts with.
    void Start() override;
};

/// A value from 0 to 1 set by dragging along its width; `fill` is scaled to the value
/// (as a horizontal fill of its image when it has one) and `handle` placed on it.
class Slider : public Component {
public:
    /// False: drags do not move it.
    bool interactable = true;
    /// Scaled (or filled) to the value.
    Ref<Object> fill;
    /// Placed at the value along the width.
    Ref<Object> handle;
    /// 0..1; subscribe to follow it.
    ReactiveProperty<float> value{0.0f};
    /// Sets the value, clamped to 0..1.
    void SetValue(float v);
    /// A press or a drag sets the value from the pointer.
    unsigned PointerEvents() const override { return kPointerDown | kPointerDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
    void OnDrag(PointerEventData& e) override;
    /// Places fill and handle for the value of this frame.
    void LateUpdate() override;

private:
    void SetFromPointer(Vec2 canvasPoint);
};

}  // namespace engine
