#pragma once
// Whether a window manager looks after the window. Without one (a bare X server), nobody
// acts on a full-screen request, so the backend sizes the window to the screen itself.
struct SDL_Window;

namespace engine {

/// False on X11 when no window manager runs; true elsewhere and whenever unsure.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine
