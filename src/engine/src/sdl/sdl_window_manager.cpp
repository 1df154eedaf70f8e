/*
 * Asks the X server, through the native handle SDL gives out, for the root-window property by
 * which a window manager announces itself.
 */
#include "sdl/sdl_window_manager.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef ODEN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool HasWindowManager(SDL_Window* window) {
#ifdef ODEN_HAVE_X11
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it has to be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // A running window manager names its check window on the root (EWMH).
    Display* display = info.info.x11.display;
    // True means look up only: None shows that no client has registered the name, so no manager
    // announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
