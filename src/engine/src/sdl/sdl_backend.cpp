/*
 * Runs the game on SDL2: it opens the window, picks a renderer, turns SDL events into InputEvents
 * and shows a fixed-size canvas letterboxed in whatever size the window has. Frames are drawn to
 * the canvas between BeginFrame and EndFrame, or BeginRegion and EndRegions, and Present then
 * scales it onto the window. After a successful Init the canvas is either the texture `_canvas`,
 * when SDL's renderer draws on the window, or the surface `_canvasSurface`, which PresentOwn
 * scales itself; the null one tells the two paths apart. `_frameDrawn` holds presenting and
 * capturing back until a first frame exists, and Shutdown returns the object to a state from which
 * Init can run again.
 */
#include "sdl/sdl_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.hpp"
#include "engine/png.hpp"
#include "sdl/sdl_window_manager.hpp"

namespace engine {
namespace {

// Clamping comes first because a value outside 0 to 255 would wrap in the cast. 0.5 gives 127.5,
// which lround takes up to 128, and 1.7 gives 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Where the canvas lands in an output of the given size, as the window shows it.
SDL_FRect Letterbox(int outW, int outH, int canvasW, int canvasH) {
    // PresentOwn asks the same CanvasScaler function, so pointer positions and both ways of
    // presenting agree on where the canvas lies.
    const PixelRect box = CanvasScaler::Letterbox(outW, outH, canvasW, canvasH);
    return SDL_FRect{static_cast<float>(box.x), static_cast<float>(box.y),
                     static_cast<float>(box.w), static_cast<float>(box.h)};
}

// Translate drops Key::Unknown, so a key reaches the game only once it is listed here.
Key ToKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the back key where SDL has one
        case SDLK_F11:
            return Key::F11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

// A variable that is set but empty counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A missing icon is no reason to stop: the desktop then shows its generic one.
void SetIcon(SDL_Window* window, const std::string& path) {
    PngImage icon = ReadPng(path);
    if (icon.Empty()) return;
    // The surface borrows the pixels of `icon` instead of copying them, so `icon` must stay alive
    // until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("window icon not set: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own converted copy of the icon, so ours can go at once.
    SDL_FreeSurface(surface);
}

// A graphics card with a driver of its own: without one, an accelerated renderer is a
// software rasteriser behind OpenGL, slower and heavier than SDL's own software one.
bool GpuDevicePresent() {
    // With the error code a missing /dev/dri gives an empty loop, and so false, instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // A find at position 0 is a starts-with test: "card0" and "renderD128" match, "by-path"
        // does not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// The OpenGL implementation behind an "opengl" renderer; "" when it cannot be asked.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    // This works only while an OpenGL context is current, as it is right after SDL has created its
    // OpenGL renderer. Going through SDL spares a direct link to the OpenGL library.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return "";
    const unsigned char* name = get(0x1F01);  // GL_RENDERER
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Searches for a substring, since drivers add details after the name. A name that could not be
// asked matches nothing, and the renderer is then kept.
bool SoftwareGl(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// SDL's accelerated renderer on a machine with a real graphics driver, its software one
// elsewhere (and always without a screen, where pictures must come out the same on every
// machine); SDL_RENDER_DRIVER still picks one for whoever wants to try. The software one
// draws onto `canvas`, a surface of ours, instead of the window.
SDL_Renderer* CreateRenderer(SDL_Window* window, SDL_Surface* canvas) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool screenless = driver && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                                       SDL_strcasecmp(driver, "dummy") == 0);
    SDL_Renderer* sdl = nullptr;
    std::string why;
    // The driver named in the variable is read by SDL itself. If it cannot start, `sdl` stays null
    // and the software fallback further down still applies.
    if (EnvSet("SDL_RENDER_DRIVER")) {
        sdl = SDL_CreateRenderer(window, -1, 0);
        why = "SDL_RENDER_DRIVER";
    } else if (screenless) {
        why = "no screen";
    } else if (!GpuDevicePresent()) {
        why = "no graphics device";
    } else {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        // Comparing six letters also catches the OpenGL ES renderers, "opengles" and "opengles2".
        if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 &&
            SDL_strncasecmp(info.name, "opengl", 6) == 0) {
            const std::string gl = GlRendererName();
            if (SoftwareGl(gl)) {
                // Set before the renderer is dropped: a filled `why` keeps the message for a
                // failed creation below from replacing the real reason.
                why = "OpenGL is a software one (" + gl + ")";
                SDL_DestroyRenderer(sdl);
                sdl = nullptr;
            }
        }
        if (!sdl && why.empty()) why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    // Every branch that produced no renderer ends here, so only a failure of this one too makes
    // the function return null.
    if (!sdl && canvas) sdl = SDL_CreateSoftwareRenderer(canvas);
    if (!sdl) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Log::Info(std::string("renderer: ") + info.name +
              (accelerated ? " (accelerated)" : " (software)") + (why.empty() ? "" : ", " + why));
    return sdl;
}

}  // namespace

SdlBackend::~SdlBackend() { Shutdown(); }

std::unique_ptr<Backend> CreateDesktopBackend() { return std::make_unique<SdlBackend>(); }

std::string DesktopMissingDisplayReason() { return SdlBackend::MissingDisplayReason(); }

std::string SdlBackend::MissingDisplayReason() {
#ifdef __EMSCRIPTEN__
    return "";  // a page always has its canvas
#endif
    // SDL would quietly fall back to a window-less driver; a player would see nothing.
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return "";
    // Init asks before SDL has started, so the driver's name has to come from the environment
    // rather than from SDL.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver &&
        (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0))
        return "";
    return "no display: set DISPLAY, or SDL_VIDEODRIVER=offscreen for a window-less run";
}

// The tighter side decides. A usable area of 1920x1080 allows 1728x972; 972 * 9 / 16 is 546.75, so
// the width is 546 and the height 970. Neither side falls below 1, so an empty area still gives a
// window of 1x1.
void SdlBackend::FitWindow(int usableWidth, int usableHeight, int& width, int& height) {
    const double maxW = usableWidth * 0.9, maxH = usableHeight * 0.9;
    double w = std::min(maxW, maxH * 9.0 / 16.0);
    width = std::max(1, static_cast<int>(std::floor(w)));
    height = std::max(1, static_cast<int>(std::floor(width * 16.0 / 9.0)));
    if (height > maxH) {  // rounding up the height may overshoot by a pixel
        height = std::max(1, static_cast<int>(std::floor(maxH)));
        width = std::max(1, static_cast<int>(std::floor(height * 9.0 / 16.0)));
    }
}

// With a 1080x1920 canvas filling a 540x960 window, the point (270, 960) is canvas pixel (540,
// 1920) and becomes (0, -960), the middle of the bottom edge. Points on the black bars give
// positions beyond the canvas edges and are not clamped. The letterbox must not be empty, because
// its size is the divisor.
Vec2 SdlBackend::WindowToCanvas(float x, float y, int windowWidth, int windowHeight,
                                int canvasWidth, int canvasHeight) {
    const SDL_FRect box = Letterbox(windowWidth, windowHeight, canvasWidth, canvasHeight);
    const float px = (x - box.x) * canvasWidth / box.w;
    const float py = (y - box.y) * canvasHeight / box.h;
    return {px - canvasWidth * 0.5f, canvasHeight * 0.5f - py};
}

bool SdlBackend::Init(const BackendConfig& config) {
    // A second Init closes what the first one opened, so nothing leaks and all state starts from
    // its defaults.
    Shutdown();
    _config = config;
    // Letterboxing, pointer mapping and the pixel buffers all count on a positive canvas size.
    if (_config.canvasWidth <= 0 || _config.canvasHeight <= 0) {
        Log::Error("SdlBackend::Init: bad canvas size " + std::to_string(_config.canvasWidth) +
                   "x" + std::to_string(_config.canvasHeight));
        return false;
    }
    if (std::string why = MissingDisplayReason(); !why.empty()) {
        Log::Error(why);
        return false;
    }
    // Without this the software renderer reaches the window through a hidden OpenGL
    // context: far more memory and slower frames.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the canvas texture
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Draw calls are now queued, which is why PresentOwn must flush before it reads the canvas.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL did not start: ") + SDL_GetError());
        return false;
    }
    // Set only once SDL_Init has succeeded: Shutdown uses it to give back exactly the subsystems
    // taken here.
    _started = true;
    _counterStart = SDL_GetPerformanceCounter();
    _counterPeriod = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());

    // Opened hidden at a provisional size, because the display it lands on, and with it the right
    // size, is known only once the window exists.
    _window =
        SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         _config.canvasWidth / 2, _config.canvasHeight / 2,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Error(std::string("window could not open: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    if (!_config.iconPath.empty()) SetIcon(_window, _config.iconPath);
    // Size it for the screen it opened on, then show it centred there.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
    // The canvas size stands in if SDL can report neither the usable nor the full bounds of the
    // display.
    SDL_Rect usable{0, 0, _config.canvasWidth, _config.canvasHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    int w = 0, h = 0;
    FitWindow(usable.w, usable.h, w, h);
    SDL_SetWindowSize(_window, w, h);
    SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_ShowWindow(_window);

    // Made before the renderer is chosen, since the software renderer needs it to draw on. The
    // format is the 32-bit layout that PresentOwn reads.
    _canvasSurface = SDL_CreateRGBSurfaceWithFormat(0, _config.canvasWidth, _config.canvasHeight,
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    _sdl = _canvasSurface ? CreateRenderer(_window, _canvasSurface) : nullptr;
    if (!_sdl) {
        Log::Error(std::string("renderer could not start: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    // A software renderer made for a surface is not attached to the window, so SDL_GetRenderer
    // does not return it and `_canvasSurface` stays in use.
    if (SDL_GetRenderer(_window) == _sdl) {
        // Drawing on the window: the canvas is a texture, scaled onto it by SDL.
        SDL_FreeSurface(_canvasSurface);
        _canvasSurface = nullptr;
        _canvas = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    _config.canvasWidth, _config.canvasHeight);
        if (!_canvas) {
            Log::Error(std::string("canvas texture could not be made: ") + SDL_GetError());
            Shutdown();
            return false;
        }
        // The canvas replaces what is below it when shown; its own alpha must not let the black
        // background through.
        SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
    }
    // Open returns false when SDL_ttf does not start. Init goes on regardless, since pictures and
    // fills need no fonts.
    _renderer.Open(_sdl, _config.canvasWidth, _config.canvasHeight);
    _audio.Open();
    // The Present inside SetFullscreen does nothing yet, as no frame has been drawn.
    if (_config.fullscreen) SetFullscreen(true);
    Log::Info("window open: " + std::to_string(w) + "x" + std::to_string(h) + " on display " +
              std::to_string(display) + " (" + SDL_GetCurrentVideoDriver() + ")");
    return true;
}

// The order follows ownership. `_renderer` frees its textures while the SDL renderer that made
// them still exists, the canvas surface goes after the renderer that draws on it, and the window
// comes before the video subsystem. Setting the pointers to null makes a second call harmless.
void SdlBackend::Shutdown() {
    _audio.Close();
    _renderer.Close();
    if (_canvas) SDL_DestroyTexture(_canvas);
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_canvasSurface) SDL_FreeSurface(_canvasSurface);
    if (_window) SDL_DestroyWindow(_window);
    _canvas = nullptr;
    _canvasSurface = nullptr;
    // An empty box differs from any real one, so the first PresentOwn after another Init paints
    // the whole window.
    _shownBox = {};
    _sdl = nullptr;
    _window = nullptr;
    // SDL counts starts per subsystem, so the flags must match those given to SDL_Init.
    if (_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    _started = false;
    _frameDrawn = false;
    _redraw = true;
    _fullscreen = false;
    _ownFullscreen = false;
    _background = false;
    _mouseDown = false;
    _finger = -1;
}

// [SECTION] Input

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    if (!_started) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

void SdlBackend::Pointer(InputEvent::Kind kind, float x, float y, std::vector<InputEvent>& out) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    // A window without area has no letterbox to map through, so the event is dropped instead of
    // dividing by zero.
    if (ww <= 0 || wh <= 0) return;
    InputEvent ev;
    ev.kind = kind;
    // SDL reports the mouse in window units, so the window size is used here and not the output
    // size in pixels, which can be larger on high-density screens.
    ev.position = WindowToCanvas(x, y, ww, wh, _config.canvasWidth, _config.canvasHeight);
    out.push_back(ev);
}

void SdlBackend::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            out.push_back({Kind::Quit, {}, Key::Unknown});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Hiding and minimising can both be reported for one change; `_background`
                    // lets only the first through, so Background and Foreground alternate. The
                    // SHOWN event caused by Init gives no Foreground, because no Background came
                    // before it.
                    if (!_background) out.push_back({Kind::Background, {}, Key::Unknown});
                    _background = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (_background) out.push_back({Kind::Foreground, {}, Key::Unknown});
                    _background = false;
                    _redraw = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    // Drawn again at once: while in the background no frame would come.
                    _redraw = true;
                    Present();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // one back press per press, however long it is held
            const Key key = ToKey(e.key.keysym.sym);
            if (key == Key::Unknown) break;
            const bool down = e.type == SDL_KEYDOWN;
            // The key is still passed on below, so the game sees F11 as well as the switch.
            if (down && key == Key::F11) SetFullscreen(!_fullscreen);
            out.push_back({down ? Kind::KeyDown : Kind::KeyUp, {}, key});
            break;
        }
        // Touches also arrive as synthetic mouse events; those are skipped so that one
        // finger is one pointer.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            Pointer(Kind::PointerDown, static_cast<float>(e.button.x),
                    static_cast<float>(e.button.y), out);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = false;
            Pointer(Kind::PointerUp, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                    out);
            break;
        case SDL_MOUSEMOTION:
            // Moves are reported with or without a button held, so a PointerMove does not imply a
            // press.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Pointer(Kind::PointerMove, static_cast<float>(e.motion.x),
                    static_cast<float>(e.motion.y), out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // If finger 5 is down and finger 7 joins, 7 is ignored, and it does not take over
                // when 5 lifts. Only a new touch becomes the pointer.
                if (_finger != -1) break;
                _finger = id;
            } else if (id != _finger) {
                break;
            }
            int ww = 0, wh = 0;
            SDL_GetWindowSize(_window, &ww, &wh);
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            // Freed before Pointer is called, since Pointer may drop the event and the next touch
            // must still be accepted.
            if (e.type == SDL_FINGERUP) _finger = -1;
            // SDL gives touches as fractions of the window: 0.5 in a 540-wide window is 270.
            Pointer(kind, e.tfinger.x * ww, e.tfinger.y * wh, out);
            break;
        }
        default:
            break;
    }
}

// [SECTION] Frames

void SdlBackend::BeginFrame(Color clear) {
    if (!_sdl) return;
    // With software drawing `_canvas` is null, and a null target means the renderer's own surface,
    // which is `_canvasSurface`.
    SDL_SetRenderTarget(_sdl, _canvas);
    _renderer.BeginFrame();
    SDL_SetRenderDrawColor(_sdl, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(_sdl);
}

void SdlBackend::BeginRegion(Color clear, const PixelRect& region) {
    if (!_sdl) return;
    SDL_SetRenderTarget(_sdl, _canvas);
    // The second argument is true only for the first region of a frame. Three regions thus raise
    // the renderer's frame count once, and its cache of scaled pictures relies on that count to
    // tell a repeat in a later frame from one in the same frame.
    _renderer.BeginFrame(&region, !_inRegions);
    _inRegions = true;
    // A clear ignores the clip; a copied fill does not.
    const SDL_Rect r{region.x, region.y, region.w, region.h};
    // Without blending the fill replaces the old pixels, alpha included, even when the clear
    // colour is translucent.
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderFillRect(_sdl, &r);
    // Back to the mode `_renderer` set in its BeginFrame: its own fills do not set one and would
    // otherwise overwrite instead of blend.
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
}

void SdlBackend::EndFrame() {
    if (!_sdl) return;
    _frameDrawn = true;
    Present();
}

void SdlBackend::EndRegions(const std::vector<PixelRect>& regions) {
    // Cleared before the early return, so that the next BeginRegion always counts as a new frame.
    _inRegions = false;
    if (!_sdl) return;
    _frameDrawn = true;
    if (_canvasSurface)
        PresentOwn(&regions);
    else
        Present();  // a window renderer's picture is not kept from one present to the next
}

void SdlBackend::Present() {
    if (!_sdl || !_frameDrawn) return;
    if (_canvasSurface) {
        PresentOwn(nullptr);
        return;
    }
    SDL_SetRenderTarget(_sdl, nullptr);
    SDL_RenderSetClipRect(_sdl, nullptr);
    // The whole output is cleared each time, because its content is undefined after a present;
    // what the canvas does not cover stays as the black bars.
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
    int ow = 0, oh = 0;
    // Measured in pixels of the output, which on a high-density screen can be more than the window
    // size.
    SDL_GetRendererOutputSize(_sdl, &ow, &oh);
    const SDL_FRect box = Letterbox(ow, oh, _config.canvasWidth, _config.canvasHeight);
    SDL_RenderCopyF(_sdl, _canvas, nullptr, &box);
    SDL_RenderPresent(_sdl);
}

void SdlBackend::PresentOwn(const std::vector<PixelRect>* regions) {
    SDL_RenderFlush(_sdl);  // the queued drawing reaches the canvas
    // Fetched anew on every present, since a resize makes the earlier window surface invalid.
    SDL_Surface* window = SDL_GetWindowSurface(_window);
    if (!window || !_canvasSurface) return;
    const PixelRect box =
        CanvasScaler::Letterbox(window->w, window->h, _config.canvasWidth, _config.canvasHeight);
    // Must come before WindowPart and Scale, which work with the sizes set here.
    _scaler.Resize(_config.canvasWidth, _config.canvasHeight, box);
    // Updating only parts is right only while the window still shows the last picture at the same
    // place and size. After a resize, or when no regions are given, everything is painted.
    const bool whole =
        !regions || box != _shownBox || window->w != _shownWidth || window->h != _shownHeight;
    std::vector<SDL_Rect> parts;
    if (whole) {
        parts.push_back({box.x, box.y, box.w, box.h});
    } else {
        for (const PixelRect& r : *regions) {
            // Maps a changed area of the canvas to the window pixels it affects; areas that touch
            // none are left out.
            const PixelRect w = _scaler.WindowPart(r);
            if (!w.Empty()) parts.push_back({w.x, w.y, w.w, w.h});
        }
        if (parts.empty()) return;
    }
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
    if (whole) {
        // Black bars beside or above and below the canvas; the canvas covers the rest.
        const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
        // For a 1000x960 window with the canvas 540 wide at x 230 and full height, the first two
        // bars have height 0 and are skipped, and the other two are 230 wide, at x 0 and x 770.
        const SDL_Rect bars[4] = {{0, 0, window->w, box.y},
                                  {0, box.Bottom(), window->w, window->h - box.Bottom()},
                                  {0, box.y, box.x, box.h},
                                  {box.Right(), box.y, window->w - box.Right(), box.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
    }
    const auto* canvas = static_cast<const uint32_t*>(_canvasSurface->pixels);
    // Both formats keep red, green and blue in the same bits of a 32-bit pixel and differ only in
    // the top byte, so the scaler can write straight into the window.
    const bool direct = window->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                        window->format->format == SDL_PIXELFORMAT_RGB888;
    for (const SDL_Rect& p : parts) {
        const PixelRect part{p.x, p.y, p.w, p.h};
        if (direct) {
            _scaler.Scale(canvas, _canvasSurface->pitch, static_cast<uint32_t*>(window->pixels),
                          window->pitch, part);
            continue;
        }
        // Another window format: one row at a time through SDL's conversion.
        _row.resize(static_cast<size_t>(window->w));
        const int bytes = window->format->BytesPerPixel;
        for (int y = part.y; y < part.Bottom(); ++y) {
            // With a pitch of 0 every row lands in the same buffer, while x still counts from the
            // window's left edge; hence the `_row.data() + part.x` when converting.
            _scaler.Scale(canvas, _canvasSurface->pitch, _row.data(), 0, {part.x, y, part.w, 1});
            // Byte address of the part's first pixel in row y: at 2 bytes per pixel, a pitch of
            // 2000, y 3 and x 10, the offset is 6020.
            auto* out = static_cast<uint8_t*>(window->pixels) +
                        static_cast<size_t>(y) * window->pitch +
                        static_cast<size_t>(part.x) * bytes;
            SDL_ConvertPixels(part.w, 1, SDL_PIXELFORMAT_ARGB8888, _row.data() + part.x, part.w * 4,
                              window->format->format, out, window->pitch);
        }
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    if (whole)
        SDL_UpdateWindowSurface(_window);
    else
        SDL_UpdateWindowSurfaceRects(_window, parts.data(), static_cast<int>(parts.size()));
    // Together with the two sizes below, this is what the next call compares to decide whether
    // parts are enough.
    _shownBox = box;
    _shownWidth = window->w;
    _shownHeight = window->h;
}

bool SdlBackend::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_sdl || !_frameDrawn) return false;
    // The canvas keeps the last frame until the next BeginFrame clears it.
    SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
    // As in BeginFrame, a null `_canvas` selects the renderer's own surface, so one read serves
    // both kinds of canvas.
    SDL_SetRenderTarget(_sdl, _canvas);
    // Widened before multiplying, so the product is not computed in int. A 1080x1920 canvas takes
    // 8,294,400 bytes.
    rgba.resize(static_cast<size_t>(_config.canvasWidth) * _config.canvasHeight * 4);
    const int rc = SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                        _config.canvasWidth * 4);
    SDL_SetRenderTarget(_sdl, previous);
    if (rc != 0) {
        Log::Error(std::string("frame capture failed: ") + SDL_GetError());
        // On failure the buffer is left empty, and `width` and `height` keep the caller's values.
        rgba.clear();
        return false;
    }
    width = _config.canvasWidth;
    height = _config.canvasHeight;
    return true;
}

// [SECTION] Clock and window

double SdlBackend::NowSeconds() {
    if (!_started) return 0;
    // Subtracted as integers first: a large raw counter could lose its low digits as a double,
    // while the difference stays small.
    return static_cast<double>(SDL_GetPerformanceCounter() - _counterStart) * _counterPeriod;
}

void SdlBackend::SleepSeconds(double seconds) {
    if (seconds <= 0) return;
    // SDL_Delay takes whole milliseconds: 0.0166 s becomes 17, and less than half a millisecond
    // becomes 0.
    SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000.0)));
}

void SdlBackend::WaitEvents(double seconds) {
    if (!_started || seconds <= 0) return;
    // Whole milliseconds: a shorter rest is not worth a wait.
    const int ms = static_cast<int>(seconds * 1000.0);
    // The null pointer leaves the event that ends the wait in the queue, where PollEvents finds
    // it.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlBackend::TakeRedrawRequest() {
    // Reading the request also clears it, but the answer stays true until a first frame has been
    // drawn.
    const bool redraw = _redraw || !_frameDrawn;
    _redraw = false;
    return redraw;
}

void SdlBackend::ApplyVSync(bool on) {
    // A refusal is only logged, and the renderer goes on as before.
    if (_sdl && SDL_RenderSetVSync(_sdl, on ? 1 : 0) != 0)
        Log::Info(std::string("vertical sync not available with this renderer: ") + SDL_GetError());
}

void SdlBackend::SetFullscreen(bool on) {
    if (!_window) return;
    // There are three ways from here: covering the screen ourselves, undoing that, or asking SDL.
    // `_ownFullscreen` records the first, because it has to be undone from the saved position and
    // size and not through SDL's full-screen call.
    if (on && !_fullscreen && !HasWindowManager(_window)) {
        // Nobody would act on the request: cover the screen with a borderless window.
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
        SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
        // If the display's bounds cannot be read, the window keeps its size and moves to the
        // origin.
        SDL_Rect screen{0, 0, _windowedW, _windowedH};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &screen);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, screen.x, screen.y);
        SDL_SetWindowSize(_window, screen.w, screen.h);
        _ownFullscreen = _fullscreen = true;
    } else if (!on && _ownFullscreen) {
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _windowedW, _windowedH);
        SDL_SetWindowPosition(_window, _windowedX, _windowedY);
        _ownFullscreen = _fullscreen = false;
    } else if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // `_fullscreen` is left as it was, so IsFullscreen still describes the real window.
        Log::Error(std::string("full screen switch failed: ") + SDL_GetError());
        return;
    } else {
        _fullscreen = on;
    }
    // The last frame is shown at the new size at once, and a fresh one is requested.
    _redraw = true;
    Present();
}

void SdlBackend::Minimize() {
    if (_window) SDL_MinimizeWindow(_window);
}

bool SdlBackend::SetClipboardText(const std::string& utf8) {
    if (!_started) return false;
    if (SDL_SetClipboardText(utf8.c_str()) != 0) {
        Log::Info(std::string("clipboard not set: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlBackend::GetClipboardText(std::string& utf8) {
    if (!_started || !SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    // The text belongs to the caller and must be released with SDL_free, so it is copied first.
    utf8 = text;
    SDL_free(text);
    // SDL returns an empty string when reading fails, so empty counts as no text.
    return !utf8.empty();
}

void SdlBackend::RaiseWindow() {
    if (!_window) return;
    // Raising alone does not bring back a minimised window. The restore also causes the event from
    // which Translate makes Foreground.
    if (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(_window);
    SDL_RaiseWindow(_window);
}

}  // namespace engine
