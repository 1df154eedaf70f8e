#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.hpp"
#include "engine/web.hpp"
#include "sdl/sdl_backend.hpp"

namespace {

// The clipboard goes through the page (Module.odenClip in the shell): SDL's does not reach
// the browser's.
EM_JS(void, ClipCopy, (const char* text), {
    if (Module.odenClip) Module.odenClip.copy(UTF8ToString(text));
});
EM_JS(int, ClipPastedLength, (), {
    const t = Module.odenClip ? Module.odenClip.pasted : null;
    return typeof t == 'string' ? lengthBytesUTF8(t) : -1;
});
EM_JS(void, ClipTake, (char* out, int size), {
    stringToUTF8(Module.odenClip.pasted, out, size);
    Module.odenClip.pasted = null;
});
EM_JS(void, ClipAsk, (), {
    if (Module.odenClip) Module.odenClip.ask();
});
EM_JS(int, ClipAsking, (), { return Module.odenClip && Module.odenClip.asking() ? 1 : 0; });

}  // namespace

namespace engine::web {
namespace {

// The desktop backend, with what differs in a page.
class WebBackend final : public SdlBackend {
public:
    explicit WebBackend(std::function<void()> frameNow) : _frameNow(std::move(frameNow)) {}
    ~WebBackend() override { emscripten_set_visibilitychange_callback(nullptr, false, nullptr); }

    bool Init(const BackendConfig& config) override {
        // A canvas as large as a phone's screen at its full pixel ratio would triple the
        // pixels every frame pushes through the software renderer.
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
        if (!SdlBackend::Init(config)) return false;
        // The page sizes the canvas element; SDL takes that size on a resize, so ask for
        // one now instead of keeping the window size the desktop picked for its screen.
        EM_ASM({ window.dispatchEvent(new Event('resize')); });
        emscripten_set_visibilitychange_callback(this, false, &WebBackend::OnVisibility);
        _hidden = false;
        return true;
    }

    void PollEvents(std::vector<InputEvent>& out) override {
        const size_t first = out.size();
        SdlBackend::PollEvents(out);
        // The tab's visibility alone says background or foreground; SDL's own window
        // events for it would come a frame late and twice.
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                 [](const InputEvent& e) {
                                     return e.kind == InputEvent::Kind::Background ||
                                            e.kind == InputEvent::Kind::Foreground;
                                 }),
                  out.end());
        out.insert(out.end(), _pending.begin(), _pending.end());
        _pending.clear();
        // The browser's back (gesture or button) is the back key; the page counts presses.
        const int backs = EM_ASM_INT({
            const n = Module.odenBackPresses | 0;
            Module.odenBackPresses = 0;
            return n;
        });
        for (int i = 0; i < backs; ++i) {
            out.push_back({InputEvent::Kind::KeyDown, {}, Key::Escape});
            out.push_back({InputEvent::Kind::KeyUp, {}, Key::Escape});
        }
    }

    // Copying starts while the tap that asked for it still counts as the player's gesture;
    // where the browser refuses, the page shows the code selected in a box to copy by hand.
    bool SetClipboardText(const std::string& utf8) override {
        ClipCopy(utf8.c_str());
        return true;
    }
    // A page cannot read the clipboard at once (and a phone asks first): the player pastes
    // into the page's box, and the text is there at a later call.
    bool GetClipboardText(std::string& utf8) override {
        const int n = ClipPastedLength();
        if (n < 0) {
            ClipAsk();
            return false;
        }
        std::string text(static_cast<size_t>(n) + 1, '\0');
        ClipTake(text.data(), n + 1);
        text.resize(static_cast<size_t>(n));
        utf8 = std::move(text);
        return true;
    }
    bool ClipboardAsking() override { return ClipAsking() != 0; }

    // The browser paces frames; a page must never block.
    void SleepSeconds(double /*seconds*/) override {}
    void WaitEvents(double /*seconds*/) override {}
    void ApplyVSync(bool /*on*/) override {}

private:
    static EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e,
                                void* self) {
        static_cast<WebBackend*>(self)->Visibility(e->hidden != 0);
        return EM_FALSE;
    }

    void Visibility(bool hidden) {
        if (hidden == _hidden) return;
        _hidden = hidden;
        if (hidden) {
            // No frame runs in a hidden tab: the pause (and the save it brings) happens now.
            _pending.push_back({InputEvent::Kind::Background, {}, Key::Unknown});
            if (_frameNow) _frameNow();
        } else {
            // One frame still in the background restarts the frame clock, so that the first
            // frame back is an ordinary one; the game applies the time away itself, as on
            // the desktop, where the loop keeps turning while minimised.
            if (_frameNow) _frameNow();
            _pending.push_back({InputEvent::Kind::Foreground, {}, Key::Unknown});
        }
    }

    std::function<void()> _frameNow;
    std::vector<InputEvent> _pending;
    bool _hidden = false;
};

std::function<void()>& LoopFrame() {
    static std::function<void()> frame;
    return frame;
}

void RunLoopFrame() { LoopFrame()(); }

}  // namespace

std::unique_ptr<Backend> CreateBackend(std::function<void()> frameNow) {
    return std::make_unique<WebBackend>(std::move(frameNow));
}

void RunMainLoop(std::function<void()> frame) {
    LoopFrame() = std::move(frame);
    // 0: the display's refresh; simulating an infinite loop keeps main's frame alive.
    emscripten_set_main_loop(&RunLoopFrame, 0, 1);
    __builtin_unreachable();
}

}  // namespace engine::web
#endif
