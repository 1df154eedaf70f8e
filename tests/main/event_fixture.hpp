#pragma once
// The stall with its event views dressed as on the main screen, and taps through the
// input system on a view's "TapArea", as a player (or the autoplayer) makes them.
#include <string>

#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/ui/graphic.hpp"
#include "guest_stall_fixture.hpp"
#include "main/event/guest_event.hpp"
#include "main/event/guest_event_screen.hpp"
#include "main/guest/guest_event_controller.hpp"

namespace eventtest {

using Yorrel::Scene::Main::Event::Guest::GuestEvent;
using Yorrel::Scene::Main::Guest::GuestEventController;

class EventTest : public stalltest::StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        stalltest::GuestEventManager::SkipEvents = false;
        BuildStall();
        conversation = canvas->Find("Conversation");
        ASSERT_NE(conversation, nullptr);
        conversation->SetAsLastSibling();
        Yorrel::Scene::Main::Event::BuildGuestEventViews(*conversation);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        StallTest::TearDown();
    }

    GuestEventController& Events(int seat) {
        return *Slot(seat).GetObject().GetComponent<GuestEventController>();
    }
    engine::Object& View(const std::string& name) { return *conversation->Find(name); }
    GuestEvent& Event(const std::string& name) { return *View(name).GetComponent<GuestEvent>(); }
    bool Shown(const std::string& name) { return View(name).ActiveSelf(); }
    float Alpha(const std::string& path) {
        auto* group = conversation->Find(path)->GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }

    /// A tap on the view's tap area, delivered in the next frame (which this runs).
    void Tap(const std::string& view) {
        engine::Object* area = conversation->Find(view + "/TapArea");
        ASSERT_NE(area, nullptr) << view;
        engine::Input::InjectTap(area->WorldPosition());
        Frames(1);
    }
    /// Runs frames of 1/60 s for about `seconds`.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::Object* conversation = nullptr;
};

}  // namespace eventtest
