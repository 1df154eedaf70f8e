#pragma once
// The horizontally paged view the grid pages share: a masked, snapping scroll view whose
// content lays its pages side by side, with arrows and one dot per page below it.
#include <string>

#include "engine/math.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {

class ScrollRectSnap;

struct PagedViewDef {
    std::string viewName;     ///< the scroll view's object
    std::string contentName;  ///< the object the pages are added to
    engine::Vec2 pageSize;    ///< one page, and the view's size
    float viewY = 0;          ///< the view's centre in its parent
    float arrowsY = 0;        ///< the row of arrows and dots in the parent
};

/// Builds the view, its arrows ("PrevPageButton", "NextPageButton") and dots ("PageDots")
/// into `parent`; the view takes drags anywhere, also between the pages' buttons. The
/// controller filling the pages is added after this, so the view is ready when it builds.
ScrollRectSnap& BuildPagedView(engine::Object& parent, const PagedViewDef& def);

}  // namespace Yorrel::UI
