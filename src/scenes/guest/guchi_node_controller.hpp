#pragma once
// The rows of a complaint list: a heard complaint (count, title, cell background, unread
// mark), the plain row of one not heard yet, and the locked row of one that another
// character's story opens.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine

namespace Yorrel::UI {
class DigitsContainerController;
}

namespace Yorrel::Scene::Guest {

class GuchiNodeController : public engine::Component {
public:
    /// The count's holder, shown for a heard complaint.
    engine::Ref<engine::Object> counter;
    engine::Ref<UI::DigitsContainerController> countDigitsContainer;
    engine::Ref<engine::Image> cellImage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Object> newBadge;
    /// The template's look of a complaint not heard yet.
    engine::Ref<engine::Object> unknownMark;
    engine::Ref<engine::Button> _button;

    /// true: a heard complaint (button, counter and cell shown); false: the plain row.
    void SetInteractable(bool interactable);
    void SetCellBackground(std::shared_ptr<engine::Sprite> sprite);
    void SetCountNumber(int count);
    void SetTitle(const std::string& text);
    void SetNewBadgeActive(bool active);
    void AddOnClickListener(std::function<void()> callback);
    bool IsInteractable() const;
};

class GuestLockNodeController : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> _button;

    void SetBackground(std::shared_ptr<engine::Sprite> sprite);
    void SetInteractable(bool interactable);
};

}  // namespace Yorrel::Scene::Guest
