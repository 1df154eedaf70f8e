#pragma once
// Screen-level pieces: a canvas orders whole trees when drawing; an opacity group fades a
// subtree and decides whether it takes touches; a rect mask clips its children.
#include <cstdint>
#include <memory>

#include "engine/component.hpp"
#include "engine/renderer.hpp"

namespace engine {

/// On a root object: trees with a higher sorting order draw over (and take touches before)
/// lower ones; equal orders keep scene and sibling order.
class Canvas : public Component {
public:
    /// Higher draws later (on top).
    int sortingOrder = 0;
};

/// Opacity group: multiplies the alpha of everything below; `interactable` false makes
/// buttons inside ignore presses; `blocksRaycasts` false lets touches pass through the
/// whole subtree to what lies behind.
class CanvasGroup : public Component {
public:
    /// 0..1, multiplied into everything below.
    float alpha = 1.0f;
    /// False: buttons below ignore presses.
    bool interactable = true;
    /// False: the subtree takes no touches.
    bool blocksRaycasts = true;
    /// Ignore groups above this one (alpha, interactable and blocking start afresh).
    bool ignoreParentGroups = false;
};

/// Children are drawn and hit only inside this object's rectangle.
class RectMask : public Component {};

/// The object and its subtree are composed once into a picture of the object's rectangle and
/// drawn as that one picture until what they draw changes (same sum as the frame's). Moving,
/// turning or fading the object itself keeps the picture. What lies outside the rectangle is
/// cut off. Renderers without offscreen pictures draw the subtree as usual.
class CachedLayer : public Component {
public:
    /// The subtree covers the whole rectangle: the picture is copied, not blended.
    bool opaque = false;
    /// How often the picture was composed (to see that a still layer is not redrawn).
    int Composes() const { return _composes; }

private:
    friend struct CachedLayerAccess;
    std::unique_ptr<LayerPicture> _picture;
    uint64_t _signature = 0;
    uint64_t _checkedIn = 0;  // the drawn frame its picture was last found up to date in
    int _composes = 0;
};

/// True when every opacity group from `o` up allows interaction.
bool GroupsAllowInteraction(const Object& o);

}  // namespace engine
