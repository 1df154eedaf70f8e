#pragma once
// One event view: a short talk over the stall in speech windows (the guest's and, except
// for the entrance, the keeper's), queued by the guest logic and started by
// GuestEventManager. It calls its completion exactly once when it has ended.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Text;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Guest {

class GuestEvent : public engine::Component {
public:
    /// Seconds a guest takes to appear, and every window fade of the events.
    static constexpr float GUEST_APPEARANCE_DURATION = 0.85f;
    static constexpr float CONVERSATION_APPEARANCE_DURATION = 0.65f;

    /// The texts of the speech windows; a window is the text's parent (with an opacity
    /// group). A view built without windows still runs and completes, showing nothing.
    engine::Ref<engine::Text> _guestText;
    engine::Ref<engine::Text> _oyajiText;

    virtual void StartEvent() = 0;
    virtual void EndEvent() = 0;
    /// A tap on the view's tap area ("TapArea").
    virtual void OnTap() = 0;
    /// Farewell conversations go before every other event and stop the clock.
    virtual bool IsSpecial() const { return false; }

    /// Started and not yet ended.
    bool IsRunning() const { return _running; }
    /// What the windows show (or would show); kept even without windows.
    const std::string& GuestText() const { return _guestString; }
    const std::string& OyajiText() const { return _oyajiString; }

    /// Ends the event unshown: completion, manager, view hidden (the skip mode of the manager).
    void Skip();

    // A view hidden while it runs (its guest removed from the seat) would never finish its
    // fades or taps, and the queue would wait for it for good: it completes instead. A view
    // removed with its scene calls nobody.
    void OnDisable() override;

protected:
    void SetGuestText(const std::string& text);
    void SetOyajiText(const std::string& text);
    engine::Object* GuestWindow() const;
    engine::Object* OyajiWindow() const;
    /// Marks it running; returns the number of this run, which callbacks of fades compare
    /// with `_run` so a fade of an earlier run never ends a later one.
    uint32_t BeginRun();
    /// Runs the completion once, tells the manager, hides the view.
    void Finish();
    /// What a view does beyond Finish when it is cut short (the clock for special ones).
    virtual void OnCutShort() {}

    std::function<void()> _onComplete;
    bool _running = false;
    uint32_t _run = 0;

private:
    std::string _guestString, _oyajiString;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
