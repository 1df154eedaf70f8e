/*
 * Keeps a food button's picture, hint and click in step with its food id. Awake binds the click,
 * SetOdenId turns the card into a released food's button, and both selection setters go through
 * ShowLook, which picks the sprite from _odenId and the selected flag.
 */
#include "scenes/purchase/food_button_controller.hpp"

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "scenes/purchase/utility.hpp"

namespace Yorrel::Scene::Purchase {
using namespace engine;

void FoodButtonController::Awake() {
    if (Button* b = _button.Get())
        b->AddListener(Bound(*this, &FoodButtonController::OnClickHandler));
}

void FoodButtonController::ShowUnlockHint(const std::string& text) {
    Text* hint = _unlockHint.Get();
    if (!hint) return;
    hint->SetText(text);
    // The hint's parent is switched along with the text, so an empty hint leaves no bare plate.
    if (Object* plate = hint->GetObject().Parent()) plate->SetActive(!text.empty());
}

void FoodButtonController::SetOdenId(int odenId) {
    // Must come before SetFoodUnselected, which loads the picture for the current _odenId.
    _odenId = odenId;
    ShowUnlockHint("");
    SetFoodUnselected();
    if (Button* b = _button.Get()) b->interactable = true;
}

void FoodButtonController::SetFoodSelected() { ShowLook(true); }

void FoodButtonController::SetFoodUnselected() { ShowLook(false); }

void FoodButtonController::ShowLook(bool selected) {
    // Stored before the early return, so IsSelectedLook reports the requested look even when no
    // picture could be shown.
    _selectedLook = selected;
    Image* image = _foodImage.Get();
    if (!image) return;
    // A missing picture keeps the old one rather than leaving a hole in the grid.
    if (auto sprite = Utility::GetButtonSprite(_odenId, selected)) {
        image->sprite = sprite;
        image->SetNativeSize();
    }
}

void FoodButtonController::OnClickHandler() {
    // Clicks are dropped while no callback is set.
    if (onClick) onClick(_odenId);
}

}  // namespace Yorrel::Scene::Purchase
