#pragma once
// One food on the stocking page. A released food's button shows its picture and reports
// its id when clicked; an unreleased one keeps the template's locked look and no callback,
// with a line saying what brings the food in where the data has a condition.
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Yorrel::Scene::Purchase {

class FoodButtonController : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _foodImage;
    /// The locked card's line about what releases the food (hidden when there is none).
    engine::Ref<engine::Text> _unlockHint;
    /// Set by the grid, one frame after it is built.
    std::function<void(int)> onClick;

    /// Makes this the button of a released food: unselected look, interactable.
    void SetOdenId(int odenId);
    int OdenId() const { return _odenId; }
    /// On a locked card: shows `text` as what releases the food.
    void ShowUnlockHint(const std::string& text);
    void SetFoodSelected();
    void SetFoodUnselected();
    bool IsSelectedLook() const { return _selectedLook; }
    void OnClickHandler();

    /// Binds the button's click to OnClickHandler.
    void Awake() override;

private:
    void ShowLook(bool selected);
    int _odenId = 0;
    bool _selectedLook = false;
};

}  // namespace Yorrel::Scene::Purchase
