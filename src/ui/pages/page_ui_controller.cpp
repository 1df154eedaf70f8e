/*
 * Steers the pager from button taps and shows the result on the arrows and dots. A tap writes
 * PageIndex on the PageScrollRect, stops its coasting and calls Move, which slides the content and
 * calls back into the Set...PageUI methods here. Drags reach those methods through Move as well.
 * The static PageCount is the shared bound for both classes and is 0 until a Start has run.
 */
#include "ui/pages/page_ui_controller.hpp"

#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"
#include "ui/pages/page_scroll_rect.hpp"

namespace Yorrel::UI {
using namespace engine;

void PageUIController::Awake() {
    _pageScrollRect = Ref<PageScrollRect>(GetObject().GetComponent<PageScrollRect>());
}

void PageUIController::Start() { PageCount = _pageCount; }

void PageUIController::ShowArrows(bool left, bool right) {
    if (arrows.size() > 0)
        if (Object* a = arrows[0].Get()) a->SetActive(left);
    if (arrows.size() > 1)
        if (Object* a = arrows[1].Get()) a->SetActive(right);
}

// Dot i stands for page -i. An index outside the list, such as the -1 that an empty indicator list
// produces, marks no dot as current; a missing picture leaves the dot's old one.
void PageUIController::MarkCurrent(int dot) {
    for (size_t i = 0; i < indicators.size(); ++i) {
        Object* o = indicators[i].Get();
        Image* img = o ? o->GetComponent<Image>() : nullptr;
        if (!img) continue;
        const size_t look = static_cast<int>(i) == dot ? 1 : 0;
        if (look < sprites.size()) img->sprite = sprites[look];
    }
}

void PageUIController::SetLeftPageUI() {
    ShowArrows(false, true);
    MarkCurrent(0);
}

void PageUIController::SetRightPageUI() {
    ShowArrows(true, false);
    MarkCurrent(static_cast<int>(indicators.size()) - 1);
}

void PageUIController::SetMiddlePageUI() {
    ShowArrows(true, true);
    MarkCurrent(1);
}

void PageUIController::SetThirdPageUI() {
    ShowArrows(true, true);
    MarkCurrent(2);
}

namespace {
// Jumps without asking CanMove, so a dot tap can redirect a running slide, while the arrow
// handlers wait for it to end.
void GoTo(PageScrollRect* pager, int index) {
    if (!pager) return;
    pager->PageIndex = index;
    pager->StopMovement();
    pager->Move();
}
}  // namespace

void PageUIController::OnClickLeft() {
    GoTo(_pageScrollRect.Get(), 0);
    // Move has already chosen the UI when a pager exists; setting it here keeps arrows and dots in
    // step without one.
    SetLeftPageUI();
}

void PageUIController::OnClickMiddle() {
    GoTo(_pageScrollRect.Get(), -1);
    SetMiddlePageUI();
}

void PageUIController::OnClickThird() {
    GoTo(_pageScrollRect.Get(), -2);
    SetThirdPageUI();
}

void PageUIController::OnClickRight() {
    GoTo(_pageScrollRect.Get(), 1 - PageCount);
    SetRightPageUI();
}

void PageUIController::OnClickLeftArrow() {
    PageScrollRect* pager = _pageScrollRect.Get();
    if (!pager || !pager->CanMove) return;
    if (pager->PageIndex < 0) {
        pager->PageIndex += 1;
        // Provisional: Move below picks the UI again from the new index, so stepping from -1 to 0
        // ends with the left-end UI.
        SetRightPageUI();
    }
    pager->StopMovement();
    pager->Move();
}

void PageUIController::OnClickRightArrow() {
    PageScrollRect* pager = _pageScrollRect.Get();
    if (!pager || !pager->CanMove) return;
    // Allows one step past the last page: with five pages, -4 becomes -5, which Move does not
    // slide to but uses to close the settings help.
    if (pager->PageIndex > -PageCount) {
        pager->PageIndex -= 1;
        SetMiddlePageUI();
    }
    pager->StopMovement();
    pager->Move();
}

}  // namespace Yorrel::UI
