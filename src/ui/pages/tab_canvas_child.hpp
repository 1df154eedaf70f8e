#pragma once
// Carried by every menu page: tells the menu entry that opened it when the page starts
// to fade out and when it has closed.
#include "engine/component.hpp"
#include "engine/observable.hpp"

namespace Yorrel::UI {

class TabCanvasChild : public engine::Component {
public:
    /// false once the page has closed (also when the component is disabled or removed).
    engine::Subject<bool>& OnActiveChanged() { return _isActiveSubject; }
    /// true when the page starts to fade out.
    engine::Subject<bool>& OnFadeoutChanged() { return _isFadeoutSubject; }

    /// The page begins its fade-out.
    void OnFadeout();
    /// The page has closed.
    void OnDeactivated();

    /// Removal disables the component first, so this covers removal too.
    void OnDisable() override { OnDeactivated(); }

private:
    engine::Subject<bool> _isActiveSubject;
    engine::Subject<bool> _isFadeoutSubject;
};

}  // namespace Yorrel::UI
