/*
 * Turns a finished drag or a requested page index into a slide of the scroll content. Awake
 * records where page 0 sits and how wide a page is, OnDrag keeps the last finger step, and
 * OnEndDrag picks PageIndex from these and calls Move. Indices run down from 0 because the content
 * moves left, towards negative x, to show later pages. PageUIController enters the same path by
 * writing PageIndex and calling Move.
 */
#include "ui/pages/page_scroll_rect.hpp"

#include <cmath>

#include "app/scene_holder.hpp"
#include "engine/bound.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "ui/pages/page_ui_controller.hpp"

namespace Yorrel::UI {
using namespace engine;

void PageScrollRect::Awake() {
    ScrollRect* scroll = GetObject().GetComponent<ScrollRect>();
    _scroll = Ref<ScrollRect>(scroll);
    _pageController = Ref<PageUIController>(GetObject().GetComponent<PageUIController>());
    _sceneHolder = Ref<Object>(World::Get().Find("SceneHolder"));
    Object* content = scroll ? scroll->content.Get() : nullptr;
    if (content) _originX = content->position.x;
    _pageWidth = pageWidth;
    // A width set beforehand wins. Otherwise a first cell of 600 with spacing 20 gives 620, so the
    // cells must exist by now; an empty content falls back to this object's own width.
    if (_pageWidth <= 0 && content) {
        float spacing = 0;
        if (auto* layout = content->GetComponent<LayoutGroup>()) spacing = layout->spacingX;
        const float cell =
            content->ChildCount() > 0 ? content->Child(0)->size.x : GetObject().size.x;
        _pageWidth = cell + spacing;
    }
}

float PageScrollRect::ContentX() const {
    const ScrollRect* scroll = _scroll.Get();
    const Object* content = scroll ? scroll->content.Get() : nullptr;
    return content ? content->position.x - _originX : 0.0f;
}

void PageScrollRect::StopMovement() {
    if (ScrollRect* scroll = _scroll.Get()) scroll->StopMovement();
}

void PageScrollRect::OnDrag(PointerEventData& e) { _lastDragStepX = e.delta.x; }

void PageScrollRect::OnEndDrag(PointerEventData&) {
    StopMovement();
    if (_pageWidth <= 0) return;
    // With 600-wide pages, content at -700 rounds to page -1. At -200 it rounds to 0, and if 0 was
    // also the previous page, a last step of -5 makes it -1.
    PageIndex = static_cast<int>(std::lround(ContentX() / _pageWidth));
    // A short flick that did not reach half a page still turns it.
    if (PageIndex == _prevPageIndex && std::fabs(_lastDragStepX) >= 1.0f)
        PageIndex += _lastDragStepX > 0 ? 1 : -1;
    Move();
    _prevPageIndex = PageIndex;
}

void PageScrollRect::Move() {
    CanMove = false;
    const int count = PageUIController::PageCount;
    // The order of the tests matters: with three pages, -2 is also the last page and must get the
    // right-end UI.
    if (PageUIController* ui = _pageController.Get(); ui && PageIndex >= 1 - count) {
        if (PageIndex == 0)
            ui->SetLeftPageUI();
        else if (PageIndex == 1 - count)
            ui->SetRightPageUI();
        else if (PageIndex == -2)
            ui->SetThirdPageUI();
        else if (PageIndex != 1)
            ui->SetMiddlePageUI();
    }
    bool moving = false;
    ScrollRect* scroll = _scroll.Get();
    Object* content = scroll ? scroll->content.Get() : nullptr;
    // With five pages only 0 to -4 slide; origin 100 and width 600 put page -2 at x = -1100.
    if (content && PageIndex <= 0 && PageIndex > -count) {
        moving = true;
        Tweens::LocalMoveX(*content, _originX + _pageWidth * static_cast<float>(PageIndex),
                           MOVE_TIME)
            .SetEase(Ease::InOutSine)
            .SetUnscaled()
            .OnComplete(Bound(*this, [](PageScrollRect& s) { s.CanMove = true; }));
    }
    bool closing = false;
    if (PageIndex == SETTING_CLOSE_PAGE_INDEX)
        if (Object* holder = _sceneHolder.Get())
            if (auto* h = holder->GetComponent<SceneHolder>();
                h && h->scene == SceneHolder::GameScene::Setting) {
                // With five pages nothing slides at -5, so CanMove stays false until the object is
                // destroyed.
                closing = true;
                Timers::After(&GetObject(), MOVE_TIME, Bound(GetObject(), &Object::Destroy), true);
            }
    // Paged past either end with nothing to slide to: stay usable instead of waiting for a
    // move that never comes.
    if (!moving && !closing) CanMove = true;
}

}  // namespace Yorrel::UI
