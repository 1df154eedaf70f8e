#pragma once
// The backend for tests, simulations and benchmarks: no window, no sound card. Frames
// are stepped by the caller; drawing is counted and texts are recorded; sounds are
// recorded and "play" for their length on the unscaled clock.
#include <map>
#include <string>
#include <vector>

#include "engine/backend.hpp"

namespace engine {

/// Draws nothing: counts and records what each frame would show.
class HeadlessRenderer : public Renderer {
public:
    /// The Renderer calls (contracts as there): counted and recorded, nothing drawn.
    void DrawSprite(const Sprite& sprite, const Affine2& world, Rect localRect,
                    Color tint) override;
    void FillRect(const Affine2& world, Rect localRect, Color color) override;
    void DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                  Rect localRect, float alpha) override;
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override;
    void PushClip(const Affine2&, Rect) override { ++clipDepth; }
    void PopClip() override { --clipDepth; }

    /// Forgets the last frame's counts and records.
    void BeginFrame();
    /// Sprites and rectangles drawn in the last frame, clips open now.
    int spritesDrawn = 0, rectsDrawn = 0, clipDepth = 0;
    /// Texts drawn in the last frame, in drawing order.
    std::vector<std::string> texts;
    /// Resource paths of sprites drawn in the last frame.
    std::vector<std::string> spritePaths;
};

/// Plays nothing: records every play, and a channel plays for the clip's length on the
/// unscaled clock.
class HeadlessAudio : public AudioDevice {
public:
    /// One recorded Play call.
    struct Play {
        int channel;
        std::string clip;
        bool loop;
    };
    /// The AudioDevice calls (contracts as there), timed on the unscaled clock.
    int CreateChannel() override;
    void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void Advance(float seconds) override;

    /// Every Play call so far.
    std::vector<struct Play> plays;

private:
    struct Channel {
        double remaining = 0;
        bool loop = false, paused = false, playing = false;
        float volume = 1;
    };
    std::vector<Channel> _channels;
};

/// The backend without window or sound: tests, simulations and benchmarks. Its clock moves
/// only by SleepSeconds.
class HeadlessBackend : public Backend {
public:
    /// The Backend calls (contracts as there); Init always succeeds.
    bool Init(const BackendConfig& config) override;
    void PollEvents(std::vector<InputEvent>& out) override;
    Renderer& GetRenderer() override { return renderer; }
    AudioDevice& Audio() override { return audio; }
    void BeginFrame(Color) override { renderer.BeginFrame(); }
    void EndFrame() override {}
    double NowSeconds() override { return _now; }
    void SleepSeconds(double s) override { _now += s; }
    /// Records the wait and moves the clock by it (no event ever cuts it short here).
    void WaitEvents(double s) override {
        waits.push_back(s);
        _now += s;
    }
    /// `drawEveryFrame`; false lets the Engine leave out frames that show nothing new.
    bool TakeRedrawRequest() override { return drawEveryFrame; }
    bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void Minimize() override {
        _pending.push_back({InputEvent::Kind::Background, {}, Key::Unknown});
    }
    bool IsHeadless() const override { return true; }
    bool LeavesToBackground() const override { return leavesToBackground; }
    bool SetClipboardText(const std::string& utf8) override {
        clipboard = utf8;
        return true;
    }
    bool GetClipboardText(std::string& utf8) override {
        utf8 = clipboard;
        return !clipboard.empty();
    }
    bool ClipboardAsking() override { return clipboardAsking; }

    /// Events the next frame's poll returns (window events in tests: background, quit).
    void Push(const InputEvent& e) { _pending.push_back(e); }

    /// Whether it plays a platform whose apps go to the background when left (a phone);
    /// the desktop's way (false) by default.
    bool leavesToBackground = false;

    /// The renderer the Engine draws with; tests read its records.
    HeadlessRenderer renderer;
    /// The sound device; tests read `plays`.
    HeadlessAudio audio;
    /// Every frame is drawn (as tests that read the renderer's records expect).
    bool drawEveryFrame = true;
    /// The waits of the frame loop, in seconds, in order.
    std::vector<double> waits;
    /// As given to Init.
    BackendConfig config;
    /// What was last put on the clipboard.
    std::string clipboard;
    /// Plays a platform that asks the player for the text (a page's paste box) while true.
    bool clipboardAsking = false;

private:
    std::vector<InputEvent> _pending;
    double _now = 0;
};

}  // namespace engine
