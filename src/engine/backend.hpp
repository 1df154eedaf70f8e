#pragma once
// What the frame loop needs from a platform: events, drawing, sound, a real clock.
// Two implementations: SDL2 (window, renderer, text, sound) and headless (none of those;
// frames are stepped by the caller).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/math.hpp"
#include "engine/renderer.hpp"

namespace engine {

enum class Key { Unknown, Escape, F11, Enter, Space, Left, Right, Up, Down };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, Background, Foreground };
    Kind kind = Kind::PointerMove;
    /// Pointer position on the design canvas (origin at the centre, y up).
    Vec2 position;
    Key key = Key::Unknown;
};

struct BackendConfig {
    std::string title = "Oden";
    /// Design canvas; the window scales and letterboxes it.
    int canvasWidth = 720;
    int canvasHeight = 1280;
    bool fullscreen = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    /// False (with a log line) when the platform cannot start, e.g. no display.
    virtual bool Init(const BackendConfig& config) = 0;
    virtual void Shutdown() {}
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    virtual Renderer& GetRenderer() = 0;
    virtual AudioDevice& Audio() = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // present
    /// Monotonic real time in seconds.
    virtual double NowSeconds() = 0;
    virtual void SleepSeconds(double seconds) = 0;
    virtual void ApplyVSync(bool /*on*/) {}
    /// The last drawn frame as RGBA (canvas size); false when there is nothing to read.
    virtual bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void SetFullscreen(bool /*on*/) {}
    virtual bool IsFullscreen() const { return false; }
    /// Sends the app to the background (minimise on desktop).
    virtual void Minimize() {}
    /// Brings the window to the front, restored if minimised, as far as the desktop allows.
    virtual void RaiseWindow() {}
    virtual bool IsHeadless() const = 0;
};

}  // namespace engine
