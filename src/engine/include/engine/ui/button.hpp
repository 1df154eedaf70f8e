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
    bool interactable = true;
    Subject<> onClick;
    Ref<Image> targetGraphic;
    std::shared_ptr<Sprite> normalSprite;
    std::shared_ptr<Sprite> pressedSprite;

    /// Adds a click handler for the button's lifetime.
    void AddListener(std::function<void()> fn) { AddSubscription(onClick.Subscribe(std::move(fn))); }
    /// Interactable here and in every opacity group above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    /// Runs the click as a tap would (tests, keyboard).
    void Click();

    unsigned PointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick | kPointerExit; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);
    bool _pressed = false;
};

/// On/off switch; its `graphic` object is shown while on.
class Toggle : public Component {
public:
    bool interactable = true;
    Ref<Object> graphic;
    ReactiveProperty<bool> isOn{false};
    void SetIsOn(bool on) { isOn.SetValue(on); }
    unsigned PointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEventData&) override;
    void Start() override;
};

/// A value from 0 to 1 set by dragging along its width; `fill` is scaled to the value
/// (as a horizontal fill of its image when it has one) and `handle` placed on it.
class Slider : public Component {
public:
    bool interactable = true;
    Ref<Object> fill;
    Ref<Object> handle;
    ReactiveProperty<float> value{0.0f};
    void SetValue(float v);
    unsigned PointerEvents() const override { return kPointerDown | kPointerDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    void SetFromPointer(Vec2 canvasPoint);
};

}  // namespace engine
