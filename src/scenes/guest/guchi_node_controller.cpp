/*
 * Puts the values chosen by the list into the parts of a row and skips a part whose reference is
 * empty. A complaint row switches between its heard and plain looks in one call, while a locked
 * row takes just a picture and a button state.
 */
#include "scenes/guest/guchi_node_controller.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "ui/digits_container_controller.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

void GuchiNodeController::SetInteractable(bool interactable) {
    if (Button* b = _button.Get()) b->interactable = interactable;
    if (Object* c = counter.Get()) c->SetActive(interactable);
    if (Image* cell = cellImage.Get()) cell->GetObject().SetActive(interactable);
    // The mark goes the opposite way to the cell, since the two overlap in the row.
    if (Object* mark = unknownMark.Get()) mark->SetActive(!interactable);
}

bool GuchiNodeController::IsInteractable() const {
    const Button* b = _button.Get();
    return b && b->interactable;
}

void GuchiNodeController::SetCellBackground(std::shared_ptr<Sprite> sprite) {
    // A null sprite leaves the present picture in place, so a failed load does not clear the cell.
    if (Image* cell = cellImage.Get(); cell && sprite) cell->sprite = std::move(sprite);
}

void GuchiNodeController::SetCountNumber(int count) {
    if (UI::DigitsContainerController* digits = countDigitsContainer.Get())
        digits->SetNumber(std::max(0, count));
}

void GuchiNodeController::SetTitle(const std::string& text) {
    if (Text* t = title.Get()) {
        t->SetText(text);
        // The template builds the title hidden, so setting its text also reveals it. It is a child
        // of the cell and stays invisible while the cell is off.
        t->GetObject().SetActive(true);
    }
}

void GuchiNodeController::SetNewBadgeActive(bool active) {
    if (Object* badge = newBadge.Get()) badge->SetActive(active);
}

void GuchiNodeController::AddOnClickListener(std::function<void()> callback) {
    if (Button* b = _button.Get()) b->AddListener(std::move(callback));
}

void GuestLockNodeController::SetBackground(std::shared_ptr<Sprite> sprite) {
    // With no sprite given, the template's silhouette stays.
    if (Image* bg = background.Get(); bg && sprite) bg->sprite = std::move(sprite);
}

void GuestLockNodeController::SetInteractable(bool interactable) {
    if (Button* b = _button.Get()) b->interactable = interactable;
}

}  // namespace Yorrel::Scene::Guest
