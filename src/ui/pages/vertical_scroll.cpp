/*
 * Each arrow press becomes one eased move of the scroll position, and the arrows are shown or
 * hidden every frame from that same position. Start looks up the scroll view and subscribes the
 * presses, which end in ScrollBy. A move is known by the id in _tween, so a new press or a drag
 * can stop it.
 */
#include "ui/pages/vertical_scroll.hpp"

#include <algorithm>

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Yorrel::UI {
using namespace engine;

void VerticalScroll::Start() {
    ScrollRect* scroll = GetObject().GetComponent<ScrollRect>();
    _scroll = Ref<ScrollRect>(scroll);
    _containerRect = GetObject().GetRef();
    if (scroll) _contentRect = scroll->content;
    if (Button* up = upperArrow.Get())
        AddSubscription(up->onClick.Subscribe([this] { ScrollUp(); }));
    if (Button* down = lowerArrow.Get())
        AddSubscription(down->onClick.Subscribe([this] { ScrollDown(); }));
}

float VerticalScroll::RowHeight() {
    // Zero means not measured yet, so a list still empty at one press is tried again at the next.
    if (_contentSize == 0.0f)
        if (Object* content = _contentRect.Get(); content && content->ChildCount() > 0)
            _contentSize = content->Child(0)->size.y;
    return _contentSize;
}

void VerticalScroll::Update() {
    ScrollRect* scroll = _scroll.Get();
    Object* view = _containerRect.Get();
    Object* content = _contentRect.Get();
    bool showUp = false, showDown = false;
    if (scroll && view && content && content->size.y > view->size.y) {
        // The position is 1 at the top and 0 at the bottom, so 0.995 hides the up arrow and still
        // shows the down one.
        const float y = scroll->VerticalNormalizedPosition();
        showUp = y < 1.0f - SHOW_ALLOW_ALLOWABLE_AMOUNT;
        showDown = y > SHOW_ALLOW_ALLOWABLE_AMOUNT;
    }
    if (Button* up = upperArrow.Get()) up->GetObject().SetActive(showUp);
    if (Button* down = lowerArrow.Get()) down->GetObject().SetActive(showDown);
}

void VerticalScroll::ScrollUp() { ScrollBy(-DIFFPAGE); }

void VerticalScroll::ScrollDown() { ScrollBy(DIFFPAGE); }

void VerticalScroll::ScrollBy(float rows) {
    ScrollRect* scroll = _scroll.Get();
    Object* view = _containerRect.Get();
    Object* content = _contentRect.Get();
    if (!scroll || !view || !content) return;
    const float range = content->size.y - view->size.y;
    if (range <= 0) return;
    // How far the list is scrolled down from its top, in canvas units.
    const float scrolled = (1.0f - scroll->VerticalNormalizedPosition()) * range;
    // With content 1000, view 400 and rows of 100, a press down from the top gives 200 / 600 =
    // 0.33, so the move ends at position 0.67.
    const float next = std::clamp((scrolled + rows * RowHeight()) / range, 0.0f, 1.0f);
    Tweens::KillById(_tween);
    _tween = Tweens::ValueFrom(
                 &GetObject(), Bound(*scroll, &ScrollRect::VerticalNormalizedPosition), 1.0f - next,
                 DELTATIME, Bound(*scroll, &ScrollRect::SetVerticalNormalizedPosition))
                 .SetEase(Ease::InOutCubic)
                 .SetUnscaled()
                 .Id();
}

// Without this a running move would keep setting the position against the finger.
void VerticalScroll::OnBeginDrag(PointerEventData&) { Tweens::KillById(_tween); }

}  // namespace Yorrel::UI
