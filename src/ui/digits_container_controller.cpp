/*
 * Turns a non-negative integer into a row of child objects, one per decimal digit. SetNumber drops
 * the old row, has MakeDigit build each new object and then hands the whole row to Layout, which
 * needs every width before it can place the first digit.
 */
#include "ui/digits_container_controller.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::UI {

bool DigitsContainerController::SetNumber(int number) {
    if (number < 0) {
        engine::Log::Error("DigitsContainerController on '" + Name() +
                           "': Number must be positive. (got " + std::to_string(number) + ")");
        return false;
    }
    // The initial -1 can't match an accepted number, so the first call builds a row even for 0.
    if (number == _currentNumber) return true;
    for (auto& d : _digits) {
        if (engine::Object* o = d.Get()) {
            // Removal waits for the end of the frame; hide the old row meanwhile.
            o->SetActive(false);
            o->Destroy();
        }
    }
    // Emptied at once, so Digits() doesn't report objects that are waiting for removal.
    _digits.clear();
    _currentNumber = number;
    std::vector<engine::Object*> made;
    for (char c : std::to_string(number)) {
        engine::Object& o = MakeDigit(c - '0');
        _digits.emplace_back(&o);
        made.push_back(&o);
    }
    Layout(made);
    return true;
}

std::vector<engine::Object*> DigitsContainerController::Digits() const {
    std::vector<engine::Object*> out;
    for (auto& d : _digits)
        if (engine::Object* o = d.Get()) out.push_back(o);
    return out;
}

engine::Object& DigitsContainerController::MakeDigit(int digit) {
    engine::Object* o = nullptr;
    // A template's own size is kept; digitSize applies only to the plain object made below.
    if (digitTemplate) {
        o = &digitTemplate(GetObject());
    } else {
        o = &engine::Object::Create("Digit", &GetObject());
        o->size = digitSize;
    }
    engine::Image* image = o->GetComponent<engine::Image>();
    if (!image) image = &o->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->sprite = numberSprites[static_cast<size_t>(digit)];
    if (!image->sprite) {
        // Without its picture the digit is still readable.
        engine::Text& text = o->AddComponent<engine::Text>();
        text.text = std::to_string(digit);
        text.color = engine::Color::White();
        text.style.fontSize = o->size.y * 0.8f;
        text.style.hAlign = engine::HAlign::Center;
        text.style.vAlign = engine::VAlign::Middle;
        text.style.wrap = false;
    }
    return *o;
}

// Three digits 36 wide with spacing 2 total 112. In a container 200 wide the row then starts at
// -100 for Left, -56 for Center and -12 for Right.
void DigitsContainerController::Layout(const std::vector<engine::Object*>& digits) {
    float total = 0.0f;
    for (auto* d : digits) total += d->size.x;
    if (!digits.empty()) total += spacing * static_cast<float>(digits.size() - 1);
    const float width = GetObject().size.x;
    // Children are placed relative to the container's centre.
    float x = alignment == Alignment::Left     ? -width / 2
              : alignment == Alignment::Center ? -total / 2
                                               : width / 2 - total;
    for (auto* d : digits) {
        // x is the digit's left edge while position places its pivot: a pivot of 0.5 on a width of
        // 36 adds 18. The y set by the template is kept.
        d->position = {x + d->pivot.x * d->size.x, d->position.y};
        x += d->size.x + spacing;
    }
}

}  // namespace Yorrel::UI
