#pragma once
// One food on the stocking page. A released food's button shows its picture and reports
// its id when clicked; an unreleased one keeps the template's locked look and no callback.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Yorrel::Scene::Purchase {

class FoodButtonController : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _foodImage;
    /// Set by the grid, one frame after it is built.
    std::function<void(int)> onClick;

    /// Makes this the button of a released food: unselected look, interactable.
    void SetOdenId(int odenId);
    int OdenId() const { return _odenId; }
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
