#pragma once
// What the frame loop needs from a platform: events, drawing, sound, a real clock.
// Two implementations: SDL2 (window, renderer, text, sound) and headless (none of those;
// frames are stepped by the caller).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/math.hpp"
#include "engine/renderer.hpp"

namespace engine {

/// Keys the game reacts to; everything else arrives as Unknown.
enum class Key { Unknown, Escape, F11, Enter, Space, Left, Right, Up, Down };

/// One platform event, in the order the backend saw it.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Quit,
        Background,
        Foreground
    };
    /// What happened; Quit, Background and Foreground are handled by the Engine itself.
    Kind kind = Kind::PointerMove;
    /// Pointer position on the design canvas (origin at the centre, y up).
    Vec2 position;
    /// The key of KeyDown and KeyUp.
    Key key = Key::Unknown;
};

/// How the backend starts (Engine::Init).
struct BackendConfig {
    /// Window title (desktop).
    std::string title = "Oden";
    /// Window icon, a PNG (desktop); none when empty or unreadable.
    std::string iconPath;
    /// Design canvas; the window scales and letterboxes it.
    int canvasWidth = 720;
    int canvasHeight = 1280;
    /// Start in full screen (desktop; F11 toggles it).
    bool fullscreen = false;
};

/// A platform for the Engine: events, drawing, sound and a real clock. Only the Engine
/// calls it, from the main thread.
class Backend {
public:
    virtual ~Backend() = default;
    /// False (with a log line) when the platform cannot start, e.g. no display.
    virtual bool Init(const BackendConfig& config) = 0;
    /// Closes what Init opened; safe to call twice (the Engine calls it as it ends).
    virtual void Shutdown() {}
    /// Appends the events that arrived since the last poll (once per frame).
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    /// The renderer drawing hooks use; lives as long as the backend.
    virtual Renderer& GetRenderer() = 0;
    /// The sound device; lives as long as the backend.
    virtual AudioDevice& Audio() = 0;
    /// Starts drawing a frame, cleared to `clear`.
    virtual void BeginFrame(Color clear) = 0;
    /// Shows the frame drawn since BeginFrame.
    virtual void EndFrame() = 0;  // present
    /// True when the canvas keeps the last frame, so that a frame may draw only its changed
    /// parts (BeginRegion ... EndRegions); otherwise every frame is drawn whole.
    virtual bool KeepsCanvas() const { return false; }
    /// Starts drawing one part of the frame: drawing reaches only `region` (canvas pixels),
    /// which is cleared to `clear` first. The whole scene is drawn after each call.
    virtual void BeginRegion(Color clear, const PixelRect& region) {
        (void)region;
        BeginFrame(clear);
    }
    /// Shows the frame whose parts were drawn since the first BeginRegion.
    virtual void EndRegions(const std::vector<PixelRect>& regions) {
        (void)regions;
        EndFrame();
    }
    /// Monotonic real time in seconds.
    virtual double NowSeconds() = 0;
    /// Waits (real time; the headless backend only moves its clock).
    virtual void SleepSeconds(double seconds) = 0;
    /// Waits until an event arrives or `seconds` have passed, whichever is first; the events
    /// stay for the next PollEvents. A platform that owns its loop (a browser) returns at once.
    virtual void WaitEvents(double seconds) { SleepSeconds(seconds); }
    /// True when the next frame must be drawn even if it shows what the last one showed
    /// (first frame, window uncovered or resized); taking it clears the request. A backend
    /// that always answers true draws every frame.
    virtual bool TakeRedrawRequest() { return true; }
    /// Turns waiting for the display's refresh on or off, where the platform can.
    virtual void ApplyVSync(bool /*on*/) {}
    /// The last drawn frame as RGBA (canvas size); false when there is nothing to read.
    virtual bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// Full screen on or off (desktop only).
    virtual void SetFullscreen(bool /*on*/) {}
    /// True while in full screen.
    virtual bool IsFullscreen() const { return false; }
    /// Sends the app to the background (minimise on desktop).
    virtual void Minimize() {}
    /// True on a platform where leaving the app sends it to the background and the system
    /// ends it later (a phone); on the desktop leaving ends the process.
    virtual bool LeavesToBackground() const { return false; }
    /// Brings the window to the front, restored if minimised, as far as the desktop allows.
    virtual void RaiseWindow() {}
    /// Puts text on the desktop's clipboard; false where there is none.
    virtual bool SetClipboardText(const std::string& /*utf8*/) { return false; }
    /// The clipboard's text; false where there is none or it holds no text.
    virtual bool GetClipboardText(std::string& /*utf8*/) { return false; }
    /// True while the player is being asked for the text instead, where the clipboard cannot
    /// be read at once (a page); GetClipboardText gives it once it is entered.
    virtual bool ClipboardAsking() { return false; }
    /// True for the backend without a window (tests, simulations).
    virtual bool IsHeadless() const = 0;
};

/// The desktop backend: a window showing the canvas letterboxed, SDL drawing, text and
/// sound. Hand it to an Engine; its Init fails (logged) where no window can open.
std::unique_ptr<Backend> CreateDesktopBackend();
/// Why the desktop backend cannot open a window here ("" when it can); opens nothing.
std::string DesktopMissingDisplayReason();

}  // namespace engine
