/*
 * Keeps arrows, page dots and the page sound in step with the ScrollRectSnap on the same object.
 * Arrows and dots only ask the snap to move; Update then reads the page back from it, so a change
 * made by any other means has the same effect. The dots are built once, in the first LateUpdate
 * after Start.
 */
#include "ui/pages/horizontal_dotted_arrow.hpp"

#include "app/sound_manager.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::UI {
using namespace engine;

void HorizontalDottedArrow::Start() {
    ScrollRectSnap* snap = GetObject().GetComponent<ScrollRectSnap>();
    _snap = Ref<ScrollRectSnap>(snap);
    if (Button* prev = previousButton.Get())
        AddSubscription(prev->onClick.Subscribe([this] { ScrollToPreviousPage(); }));
    if (Button* next = nextButton.Get())
        AddSubscription(next->onClick.Subscribe([this] { ScrollToNextPage(); }));
    // Starting from the snap's own page keeps the first Update from playing the page sound when
    // the view doesn't open on page 0.
    _currentIndex = snap ? snap->GetCurrentHorizontalIndex() : 0;
    // The owner may still set the page count this frame; count the dots after every update.
    _indicatorsPending = indicatorTemplate && indicatorContainer;
}

void HorizontalDottedArrow::LateUpdate() {
    if (!_indicatorsPending) return;
    _indicatorsPending = false;
    CreateIndicators();
    SyncIndicators();
}

// The page count is read only here; a count that changes later gets no new dots.
void HorizontalDottedArrow::CreateIndicators() {
    ScrollRectSnap* snap = _snap.Get();
    Object* container = indicatorContainer.Get();
    if (!snap || !container) return;
    for (int i = 0; i < snap->HorizontalPages; ++i) {
        Object& dot = indicatorTemplate(container);
        Toggle* toggle = dot.GetComponent<Toggle>();
        if (!toggle) continue;
        _indicatorToggles.emplace_back(toggle);
        // Each handler keeps its own page number i. Turning off is ignored, as is any change made
        // while SyncIndicators runs.
        AddSubscription(toggle->isOn.Subscribe([this, i](bool on) {
            if (on && !_syncing) SwitchToPage(i);
        }));
    }
}

void HorizontalDottedArrow::SyncIndicators() {
    // SetIsOn below can trigger the isOn handlers. Without this flag, lighting the current dot
    // would count as a press and call SwitchToPage.
    _syncing = true;
    for (size_t i = 0; i < _indicatorToggles.size(); ++i) {
        Toggle* t = _indicatorToggles[i].Get();
        if (!t) continue;
        const bool current = static_cast<int>(i) == _currentIndex;
        // The current page's dot shows as on and cannot be pressed again.
        t->SetIsOn(current);
        t->interactable = !current;
    }
    _syncing = false;
}

void HorizontalDottedArrow::Update() {
    ScrollRectSnap* snap = _snap.Get();
    if (!snap) return;
    const int page = snap->GetCurrentHorizontalIndex();
    if (page != _currentIndex) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Page);
        _currentIndex = page;
    }
    // With 3 pages, page 2 is the last. With one page or none, page 0 is already the last and both
    // arrows are hidden.
    const bool last = page + 1 >= snap->HorizontalPages;
    if (Button* prev = previousButton.Get()) prev->GetObject().SetActive(page > 0);
    if (Button* next = nextButton.Get()) next->GetObject().SetActive(!last);
    if (last && isLastPageDestroy && !_closing) {
        // Once: the callback's owner expects one close, not one per frame until removal.
        _closing = true;
        // Listeners are told before the delayed removal is scheduled. With no destroyTargetObj,
        // the callback is all that happens.
        destoroyCallBack.OnNext();
        if (Object* target = destroyTargetObj.Get())
            Timers::After(target, DESTROY_DELAY, Bound(*target, &Object::Destroy), true);
    }
    // Repeated each frame, so the dots follow the page however it was changed.
    if (!_indicatorToggles.empty()) SyncIndicators();
}

void HorizontalDottedArrow::ScrollToNextPage() {
    if (ScrollRectSnap* snap = _snap.Get())
        snap->SnapHorizontalTo(snap->GetCurrentHorizontalIndex() + 1);
}

void HorizontalDottedArrow::ScrollToPreviousPage() {
    if (ScrollRectSnap* snap = _snap.Get())
        snap->SnapHorizontalTo(snap->GetCurrentHorizontalIndex() - 1);
}

void HorizontalDottedArrow::SwitchToPage(int page) {
    if (ScrollRectSnap* snap = _snap.Get()) snap->SnapHorizontalTo(page);
}

}  // namespace Yorrel::UI
