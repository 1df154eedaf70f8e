#pragma once
// One guest on the guest book's grid. A met guest's button shows the guest's picture at
// their regular level, the level gauge and the badges, and reacts to taps; an unmet one
// keeps the template's look and stays untouchable.
#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
class Object;
struct Sprite;
}  // namespace engine

namespace Yorrel::Scene::Guest {

class GuestButtonController : public engine::Component {
public:
    engine::Ref<engine::Image> guestImage;
    engine::Ref<engine::Object> newBadge;
    engine::Ref<engine::Object> completeBadge;
    engine::Ref<engine::Image> levelGauge;
    /// Shown while the guest is unmet (the template's look).
    engine::Ref<engine::Object> unknownMark;
    engine::Ref<engine::Button> _button;

    void SetInteractable(bool interactable);
    /// The guest's picture, fitted into the template's frame; a null picture keeps the frame.
    void SetGuestImage(std::shared_ptr<engine::Sprite> sprite);
    void SetGaugeImage(std::shared_ptr<engine::Sprite> sprite);
    void SetNewBadgeActive(bool active);
    void SetCompleteActive(bool active);
    void AddOnClickListener(std::function<void()> callback);
};

}  // namespace Yorrel::Scene::Guest
