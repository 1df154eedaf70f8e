/*
 * Pushes fade-out and closing to the subscribers without touching the page itself.
 */
#include "ui/pages/tab_canvas_child.hpp"

namespace Yorrel::UI {

void TabCanvasChild::OnFadeout() { _isFadeoutSubject.OnNext(true); }

// OnDisable calls this too, so subscribers may receive false twice.
void TabCanvasChild::OnDeactivated() { _isActiveSubject.OnNext(false); }

}  // namespace Yorrel::UI
