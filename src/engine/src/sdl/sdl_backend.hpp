#pragma once
// The desktop platform: one resizable window showing the design canvas scaled and
// letterboxed, SDL's software renderer, SDL_ttf text, SDL_mixer sound, mouse, touch and
// keyboard input. Frames are drawn into a canvas-sized texture, so captures are always
// at canvas size whatever the window.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "sdl/canvas_scaler.hpp"
#include "sdl/sdl_audio.hpp"
#include "sdl/sdl_renderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlBackend : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Opens the window, renderer and sound. False (logged) without a display — DISPLAY or
    /// WAYLAND_DISPLAY unset and SDL_VIDEODRIVER not "offscreen" or "dummy" — or when SDL
    /// fails. A missing sound device is not a failure (sound is then silent).
    bool Init(const BackendConfig& config) override;
    /// Closes everything Init opened; safe to call twice.
    void Shutdown() override;
    /// Appends the pending input; F11 also toggles full screen here.
    void PollEvents(std::vector<InputEvent>& out) override;
    Renderer& GetRenderer() override { return _renderer; }
    AudioDevice& Audio() override { return _audio; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    bool KeepsCanvas() const override { return _sdl != nullptr; }
    void BeginRegion(Color clear, const PixelRect& region) override;
    void EndRegions(const std::vector<PixelRect>& regions) override;
    double NowSeconds() override;
    void SleepSeconds(double seconds) override;
    void ApplyVSync(bool on) override;
    void WaitEvents(double seconds) override;
    bool TakeRedrawRequest() override;
    bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override { return _fullscreen; }
    void Minimize() override;
    void RaiseWindow() override;
    bool SetClipboardText(const std::string& utf8) override;
    bool GetClipboardText(std::string& utf8) override;
    bool IsHeadless() const override { return false; }

    /// Why the platform cannot show a window here ("" when it can): the display check of Init.
    static std::string MissingDisplayReason();
    /// The initial window size for a usable display area: the largest 9:16 size within 90%
    /// of it.
    static void FitWindow(int usableWidth, int usableHeight, int& width, int& height);
    /// Window coordinates to canvas coordinates (origin at the centre, y up), through the
    /// letterbox of a canvas in a window of the given size.
    static Vec2 WindowToCanvas(float x, float y, int windowWidth, int windowHeight, int canvasWidth,
                               int canvasHeight);

    SdlRenderer& Sdl() { return _renderer; }

private:
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    /// Shows the last frame again at the window's current size.
    void Present();
    /// Software drawing: scales the canvas into the window surface, only `regions` of it
    /// when given and the window is as it was at the last present.
    void PresentOwn(const std::vector<PixelRect>* regions);
    void Pointer(InputEvent::Kind kind, float windowX, float windowY, std::vector<InputEvent>& out);

    BackendConfig _config;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    SDL_Texture* _canvas = nullptr;
    // With software drawing the canvas is a surface of ours and presenting is ours too, so
    // that a frame can show only what changed.
    SDL_Surface* _canvasSurface = nullptr;
    CanvasScaler _scaler;
    PixelRect _shownBox;
    int _shownWidth = 0, _shownHeight = 0;
    std::vector<uint32_t> _row;
    bool _inRegions = false;  // between the first BeginRegion of a frame and EndRegions
    SdlRenderer _renderer;
    SdlAudio _audio;
    bool _started = false;
    bool _fullscreen = false;
    bool _ownFullscreen = false;  // screen-sized borderless window (no window manager)
    int _windowedX = 0, _windowedY = 0, _windowedW = 0, _windowedH = 0;
    bool _background = false;
    bool _frameDrawn = false;
    bool _redraw = true;  // the next frame is drawn even if it shows the same
    bool _mouseDown = false;
    int64_t _finger = -1;  // the finger that acts as the pointer, -1 for none
    uint64_t _counterStart = 0;
    double _counterPeriod = 0;
};

}  // namespace engine
