/*
 * Stands in for the screen, sound and window by recording what it is asked to do. The renderer
 * counts and lists drawings until the next BeginFrame, the audio runs its channels on time passed
 * to Advance, and the backend hands out queued input and blank pictures sized by the config given
 * to Init.
 */
#include "engine/headless_backend.hpp"

#include "engine/texture.hpp"

namespace engine {

void HeadlessRenderer::BeginFrame() {
    spritesDrawn = rectsDrawn = 0;
    texts.clear();
    spritePaths.clear();
}

void HeadlessRenderer::DrawSprite(const Sprite& sprite, const Affine2&, Rect, Color) {
    ++spritesDrawn;
    // A sprite without a texture adds an empty path, so the list keeps one entry per sprite drawn.
    spritePaths.push_back(sprite.texture ? sprite.texture->Path() : std::string());
}

void HeadlessRenderer::FillRect(const Affine2&, Rect, Color) { ++rectsDrawn; }

void HeadlessRenderer::DrawText(const std::string& utf8, const TextStyle&, const Affine2&, Rect,
                                float) {
    texts.push_back(utf8);
}

Vec2 HeadlessRenderer::MeasureText(const std::string& utf8, const TextStyle& style,
                                   float maxWidth) {
    // Rough metrics: each code point half an em wide (ASCII) or one em (others).
    float width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the code point, so a three-byte character is counted
        // once, as one em.
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += style.fontSize * (len == 1 ? 0.5f : 1.0f);
        i += static_cast<size_t>(len);
    }
    const float line = style.fontSize * 1.3f * style.lineSpacing;
    if (maxWidth > 0 && width > maxWidth) {
        // At size 20 and line spacing 1, ten ASCII letters are 100 wide; with maxWidth 40 that
        // gives 2 + 1 = 3 lines of 26, so 78 high.
        const int lines = static_cast<int>(width / maxWidth) + 1;
        return {maxWidth, line * static_cast<float>(lines)};
    }
    return {width, line};
}

int HeadlessAudio::CreateChannel() {
    _channels.emplace_back();
    // The id is the index in the list, so the first channel is 0.
    return static_cast<int>(_channels.size()) - 1;
}

void HeadlessAudio::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) return;
    // A null clip is recorded too, with an empty path, and leaves the channel not playing.
    plays.push_back({channel, clip ? clip->Path() : std::string(), loop});
    Channel& c = _channels[channel];
    c.playing = clip != nullptr;
    c.loop = loop;
    c.paused = false;
    c.remaining = clip ? clip->Duration() : 0;
}

void HeadlessAudio::Stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(_channels.size()))
        _channels[channel].playing = false;
}

void HeadlessAudio::Pause(int channel) {
    if (channel >= 0 && channel < static_cast<int>(_channels.size()))
        _channels[channel].paused = true;
}

void HeadlessAudio::Resume(int channel) {
    if (channel >= 0 && channel < static_cast<int>(_channels.size()))
        _channels[channel].paused = false;
}

bool HeadlessAudio::IsPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) return false;
    const Channel& c = _channels[channel];
    // Pausing leaves `playing` set, so Resume carries on with the time that remained.
    return c.playing && !c.paused;
}

void HeadlessAudio::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < static_cast<int>(_channels.size()))
        _channels[channel].volume = volume;
}

void HeadlessAudio::Advance(float seconds) {
    for (Channel& c : _channels) {
        // Looping and paused channels use up no time. A 1.5 second clip is left with 0.5 after
        // Advance(1) and ends at the second one.
        if (!c.playing || c.paused || c.loop) continue;
        c.remaining -= seconds;
        if (c.remaining <= 0) c.playing = false;
    }
}

bool HeadlessBackend::Init(const BackendConfig& cfg) {
    config = cfg;
    return true;
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    // Events are added after whatever `out` holds, and each is handed out once.
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

bool HeadlessBackend::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Nothing is drawn headless: a blank canvas-sized picture keeps callers working.
    width = config.canvasWidth;
    height = config.canvasHeight;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return true;
}

}  // namespace engine
