#pragma once
// The guest book's grid: every character of the scenario in list order on horizontally
// snapping pages, `gridButtonLimit` a page, built once when the grid is created.
#include <functional>
#include <map>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {
class ScrollRectSnap;
}

namespace Yorrel::Scene::Guest {

class GuestButtonController;

class GuestContainerController : public engine::Component {
public:
    using Template = std::function<engine::Object&(engine::Object* parent)>;

    /// One page of the grid, built inside the scroll view's content.
    Template guestGridTemplate;
    int gridButtonLimit = 6;
    /// One guest button (carries a GuestButtonController), built inside a page.
    Template guestButtonTemplate;
    /// Raised with the id of a met guest whose button was tapped.
    engine::Subject<int> onClick;
    engine::Ref<UI::ScrollRectSnap> _scroll;

    /// Builds the pages and buttons from the master data and the guests met.
    void SetupScrollrect();
    /// A tap on a met guest: the unread mark is cleared (and stored), then onClick.
    void OnClickGuest(int guestId);

    /// The button of a character, met or not; null for an id without one.
    GuestButtonController* ButtonOf(int guestId) const;

    void Awake() override;
    void Start() override;

private:
    std::map<int, engine::Ref<GuestButtonController>> _buttons;
};

}  // namespace Yorrel::Scene::Guest
