// Guest events on the stall: when the queue starts them, in which order, and how each
// view shows its pages and ends: by itself, by a tap, and when its seat is cleared.
#include <gtest/gtest.h>

#include <set>

#include "event_fixture.hpp"
#include "localize/localize_manager.hpp"
#include "main/event/advise_guest_event.hpp"
#include "main/event/exit_conversation_guest_event.hpp"

using namespace eventtest;
using stalltest::GameTimer;
using stalltest::GuestEventManager;
using stalltest::PopupManager;
using Yorrel::SoundManager;

namespace {

// Queues events through the seats' controllers, as the stall does, and counts how often their
// callbacks run. A count rather than a flag lets the tests tell "once" from "twice" when a view is
// tapped again, hidden or left to its timer. Seats 0, 1 and 2 use the views whose names end in
// Left, Center and Right.
class GuestEventTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        Halvo::Localize::LocalizeManager::SetLanguage(Yorrel::Json::Entity::Language::En);
    }
    /// Queues the seat's entrance and counts its completions.
    void QueueEntrance(int seat, int guestId) {
        Events(seat).OnEnterEvent(guestId, [this] { ++entered; });
    }
    /// The farewell conversation 202 (guest, keeper, guest).
    void QueueConversation(int seat) {
        const auto* lines =
            Yorrel::Json::JsonManager::Instance()->ExitConversationEvents().get(202);
        ASSERT_NE(lines, nullptr);
        // The fatal check above only leaves this helper, not the calling test; nothing is queued
        // in that case.
        Events(seat).OnExitConversationEvent(*lines, [this] { ++talked; });
    }
    int entered = 0, talked = 0;
};

TEST_F(GuestEventTest, AQueuedEventStartsOnTheSecondQuietFrame) {
    struct Case {
        const char* what;
        // Null when the case sets up no obstacle. The five waiting frames are then skipped, since
        // the event would start within them.
        void (*hold)();
        void (*release)();
    };
    // The balloon case pins the limit from both sides: at 1.4 s after the tap the event is still
    // held, at 1.41 s it may start.
    const Case cases[] = {
        {"nothing holds it", nullptr, [] {}},
        {"a popup is shown", [] { PopupManager::IsPopuping = true; },
         [] { PopupManager::IsPopuping = false; }},
        {"a balloon was tapped 1.4 s ago", [] { GameTimer::GuchiDuration = 1.4f; },
         [] { GameTimer::GuchiDuration = 1.41f; }},
        {"another event runs", [] { GuestEventManager::IsGuestEventDoing = true; },
         [] { GuestEventManager::IsGuestEventDoing = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty queue and cleared flags, or the count of one queued event and
        // the start two frames later would not hold.
        GuestEventManager::ResetState();
        if (c.hold) c.hold();
        QueueEntrance(0, 1);
        if (c.hold) {
            Frames(5);
            EXPECT_FALSE(Shown("EnterEventLeft"));
        }
        c.release();
        Frames(1);
        EXPECT_FALSE(Shown("EnterEventLeft")) << "the first quiet frame only arms the start";
        EXPECT_EQ(GuestEventManager::QueuedCount(), 1u);
        Frames(1);
        EXPECT_TRUE(Shown("EnterEventLeft"));
        EXPECT_TRUE(GuestEventManager::IsGuestEventDoing);
        EXPECT_EQ(Event("EnterEventLeft").GuestText(), "appear_text 1 en");
        // All cases use the left view, so one left showing would fail the next case's check that
        // nothing has started yet.
        View("EnterEventLeft").SetActive(false);  // for the next case
    }
}

// Two kinds of event are told apart here. A farewell conversation overtakes normal events and
// ignores both the running-event flag and the story completion; entrances and farewell messages
// wait for them and keep their own order.
TEST_F(GuestEventTest, FarewellConversationsGoFirstAndStillStartDuringAStoryCompletion) {
    QueueEntrance(0, 1);
    QueueConversation(1);
    Frames(2);
    EXPECT_TRUE(Shown("ExitConversationEventCenter"))
        << "queued after the entrance, started before it";
    EXPECT_FALSE(Shown("EnterEventLeft"));
    EXPECT_FALSE(GuestEventManager::IsGuestEventDoing) << "a conversation is not a normal event";
    // The entrance needs two quiet frames of its own after the conversation has started.
    Frames(2);
    EXPECT_TRUE(Shown("EnterEventLeft"))
        << "a normal event may start while the conversation is shown";
    // Three taps end a three-line conversation: the first line is shown at the start, two taps
    // turn to lines two and three, and the third tap closes it.
    Tap("ExitConversationEventCenter");
    Tap("ExitConversationEventCenter");
    Tap("ExitConversationEventCenter");
    ASSERT_EQ(talked, 1);
    EXPECT_TRUE(GuestEventManager::IsGuestEventDoing)
        << "the conversation's end leaves the running entrance's flag";
    View("EnterEventLeft").SetActive(false);

    GuestEventManager::ResetState();
    GuestEventManager::IsSpecialEventDoing = true;
    QueueEntrance(0, 1);
    // Queued before the conversation and of the normal kind, so it has to stay behind together
    // with the entrance: that makes the two still queued further down.
    Events(2).OnExitMessageEvent(3, 10, [] {});
    QueueConversation(1);
    Frames(2);
    EXPECT_TRUE(Shown("ExitConversationEventCenter"));
    Tap("ExitConversationEventCenter");
    Tap("ExitConversationEventCenter");
    Tap("ExitConversationEventCenter");
    // Far more than the two frames a start needs, so an event still hidden now is really being
    // held.
    Frames(10);
    EXPECT_FALSE(Shown("EnterEventLeft")) << "normal events wait for the story completion";
    EXPECT_FALSE(Shown("ExitMessageEventRight"));
    EXPECT_EQ(GuestEventManager::QueuedCount(), 2u);
    GuestEventManager::IsSpecialEventDoing = false;
    Frames(2);
    EXPECT_TRUE(Shown("EnterEventLeft")) << "then they go in their order";
}

// The view's time is 2.5 s shown, fade-in included, then 0.65 s of fade-out, after which the
// callback runs: 3.15 s in all.
TEST_F(GuestEventTest, AnEntranceEndsByItselfAfterTwoAndAHalfSecondsOrAtOnceWhenTapped) {
    QueueEntrance(0, 1);
    Frames(2);
    ASSERT_TRUE(Shown("EnterEventLeft"));
    Run(2.4f);
    EXPECT_EQ(Alpha("EnterEventLeft"), 1.0f) << "faded in over 0.65 s, still shown";
    Run(0.2f);
    EXPECT_LT(Alpha("EnterEventLeft"), 1.0f) << "fading out from 2.5 s";
    EXPECT_EQ(entered, 0) << "the callback waits for the fade-out";
    // Brings the total to 2.4 + 0.2 + 0.7 = 3.3 s, past the 3.15 s at which the entrance is over.
    Run(0.7f);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(Shown("EnterEventLeft"));
    EXPECT_FALSE(GuestEventManager::IsGuestEventDoing);

    QueueEntrance(1, 2);
    Frames(2);
    // Shorter than the 0.65 s fade-in, so the tap below arrives while the view is still appearing.
    Run(0.5f);
    Tap("EnterEventCenter");
    Tap("EnterEventCenter");  // a second tap while it fades out
    // With the two tap frames this stays just under 0.65 s after the first tap, so the callback
    // must not have run yet.
    Run(0.6f);
    EXPECT_EQ(entered, 1);
    Run(0.1f);
    EXPECT_EQ(entered, 2) << "0.65 s after the tap, once";
    // Goes well beyond the moment the original timer would have fired; a timer still running would
    // end the view again and raise the count.
    Run(3.0f);
    EXPECT_EQ(entered, 2) << "the 2.5 s timer was cancelled";
    EXPECT_FALSE(GuestEventManager::IsGuestEventDoing);
}

TEST_F(GuestEventTest, AFarewellMessageShowsTheBillAndWaitsForItsTap) {
    int paid = 0;
    Events(2).OnExitMessageEvent(3, 1230, [&] { ++paid; });
    Frames(2);
    EXPECT_EQ(Event("ExitMessageEventRight").GuestText(), "check_text 3 en");
    EXPECT_EQ(Event("ExitMessageEventRight").OyajiText(), "pay 1230 en");
    EXPECT_EQ(conversation->Find("ExitMessageEventRight/OyajiWindow/Text")
                  ->GetComponent<engine::Text>()
                  ->text,
              "pay 1230 en");
    // Four times the 2.5 s after which an entrance would have closed by itself.
    Run(10.0f);
    EXPECT_TRUE(Shown("ExitMessageEventRight")) << "no timeout";
    // The helper appends "/TapArea" to the path, so this hits the area inside the keeper's window
    // and not the one of the whole view.
    Tap("ExitMessageEventRight/OyajiWindow");  // the bill takes the tap as well
    Tap("ExitMessageEventRight");              // a second one while it fades out
    Run(0.7f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Shown("ExitMessageEventRight"));

    Events(0).OnExitMessageEvent(1, 50, [&] { ++paid; });
    Frames(2);
    Tap("ExitMessageEventLeft");
    Run(0.7f);
    EXPECT_EQ(paid, 2) << "and so does the guest's window";
}

// The farewell shows that it waits for a tap, and a finger sliding onto it from elsewhere
// on the stall takes it as it takes balloons.
TEST_F(GuestEventTest, AFarewellShowsATapCueAndASlideOntoItTakesIt) {
    int paid = 0;
    Events(1).OnExitMessageEvent(2, 90, [&] { ++paid; });
    Frames(2);
    engine::Object* cue = conversation->Find("ExitMessageEventCenter/GuestWindow/TapCue");
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->ActiveInHierarchy());
    // A set keeps equal scales once, so more than five entries in 30 frames mean that the cue is
    // animated and not merely enlarged.
    std::set<float> scales;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        scales.insert(cue->scale.x);
    }
    EXPECT_GT(scales.size(), 5u) << "it moves";

    engine::Object* area = conversation->Find("ExitMessageEventCenter/TapArea");
    ASSERT_NE(area, nullptr);
    const engine::Vec2 onIt = area->WorldPosition();
    // The press has to begin off the area, otherwise the event could be taken by the press itself
    // and the slide would prove nothing.
    engine::Input::InjectPointerDown({onIt.x, onIt.y - 300});  // pressed beside it
    Frames(1);
    EXPECT_EQ(paid, 0);
    engine::Input::InjectPointerMove(onIt);
    Frames(1);
    engine::Input::InjectPointerUp(onIt);
    Run(0.7f);
    EXPECT_EQ(paid, 1);

    Events(1).OnExitMessageEvent(2, 90, [&] { ++paid; });
    Frames(2);
    // The same path as before but with no press first. The message has no timeout, so a count that
    // stays at one means that the pointer was ignored.
    engine::Input::InjectPointerMove({onIt.x, onIt.y - 300});
    engine::Input::InjectPointerMove(onIt);  // only passing over it
    Frames(1);
    Run(0.7f);
    EXPECT_EQ(paid, 1) << "a pointer not pressed does not take it";
}

// Follows the conversation line by line. Lines alternate between guest and keeper, and turning a
// page fades one window in and the other out. The clock stays at 0 from the first page to the end,
// so the fades cannot depend on game time.
TEST_F(GuestEventTest, AThreeLineConversationTurnsFourPagesWithTheClockStopped) {
    SilenceAll();
    QueueConversation(0);
    Frames(2);
    const std::string v = "ExitConversationEventLeft";
    ASSERT_TRUE(Shown(v));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Played(SoundManager::SE::Select)) << "the first page turns at the start";
    Run(0.7f);
    EXPECT_EQ(Event(v).GuestText(), "talk 202/0 en");
    EXPECT_EQ(Alpha(v + "/GuestWindow"), 1.0f) << "windows fade on the unscaled clock";
    EXPECT_EQ(Alpha(v + "/OyajiWindow"), 0.0f);

    Tap(v);
    Run(0.7f);
    EXPECT_EQ(Event(v).OyajiText(), "talk 202/1 en");
    EXPECT_EQ(Alpha(v + "/GuestWindow"), 0.0f);
    EXPECT_EQ(Alpha(v + "/OyajiWindow"), 1.0f);

    Tap(v);
    Run(0.7f);
    EXPECT_EQ(Event(v).GuestText(), "talk 202/2 en");
    EXPECT_EQ(Alpha(v + "/GuestWindow"), 1.0f);
    EXPECT_EQ(Alpha(v + "/OyajiWindow"), 0.0f);
    EXPECT_EQ(talked, 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // Unlike an entrance, the view closes without a fade: callback, clock and hiding are all done
    // within the one frame that Tap runs.
    Tap(v);  // the fourth page: the end
    EXPECT_EQ(talked, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(v));
    // The hidden view is still in the tree, so the helper finds its area and the tap is really
    // sent.
    Tap(v);
    EXPECT_EQ(talked, 1) << "a view that ended takes no more pages";
}

// An advice mixes the two kinds: it stops the clock and is turned by taps like a conversation, but
// counts as a normal event. Its two texts come straight from the caller and share one page, so a
// single tap ends it.
TEST_F(GuestEventTest, AnAdviceShowsBothTextsOnOnePageAndEndsOnTheNext) {
    int advised = 0;
    Events(1).OnAdviseEvent("advice text", "keeper text", [&] { ++advised; });
    Frames(2);
    const std::string v = "AdviseEventCenter";
    ASSERT_TRUE(Shown(v));
    EXPECT_TRUE(GuestEventManager::IsGuestEventDoing) << "an advice is a normal event";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Run(0.7f);
    EXPECT_EQ(Event(v).GuestText(), "advice text");
    EXPECT_EQ(Event(v).OyajiText(), "keeper text");
    EXPECT_EQ(Alpha(v + "/GuestWindow"), 1.0f);
    EXPECT_EQ(Alpha(v + "/OyajiWindow"), 1.0f);
    Tap(v);
    EXPECT_EQ(advised, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GuestEventManager::IsGuestEventDoing);
}

// Hiding a running view has to count as its end. Without the callbacks, the cleared flag and the
// restarted clock, the queue would stay blocked behind an event nobody can see.
TEST_F(GuestEventTest, AViewHiddenWhileItRunsStillCompletesSoTheQueueGoesOn) {
    QueueConversation(0);
    QueueEntrance(1, 2);
    // Two frames for the conversation, which goes first, and two more for the entrance.
    Frames(4);
    ASSERT_TRUE(Shown("ExitConversationEventLeft"));
    ASSERT_TRUE(Shown("EnterEventCenter"));
    Events(0).HideAllEvents();
    Events(1).HideAllEvents();
    // Checked with no frame in between: the callbacks run inside HideAllEvents and do not wait for
    // a fade.
    EXPECT_EQ(talked, 1);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the clock runs again";
    EXPECT_FALSE(GuestEventManager::IsGuestEventDoing);
    QueueEntrance(2, 3);
    Frames(2);
    EXPECT_TRUE(Shown("EnterEventRight")) << "the next event is not held back";
}

// The counterpart of hiding: a destroyed view must not call back, yet it still has to restart the
// clock it stopped, since the time scale outlives the scene.
TEST_F(GuestEventTest, AViewRemovedWithItsSceneCallsNobody) {
    bool called = false;
    Events(2).OnExitMessageEvent(3, 10, [&] { called = true; });
    QueueConversation(0);
    Frames(4);
    ASSERT_TRUE(Shown("ExitMessageEventRight"));
    ASSERT_TRUE(Shown("ExitConversationEventLeft"));
    // As when the scene is left: the guests that wait for these are going too.
    canvas->Destroy();
    Frames(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(talked, 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the next scene's clock runs";
}

// A view holds one request at a time. Queuing it again replaces the guest but adds no second
// entry, so one showing and one callback follow.
TEST_F(GuestEventTest, AViewQueuedAgainBeforeItStartsShowsItsLatestRequestOnce) {
    PopupManager::IsPopuping = true;
    QueueEntrance(0, 1);
    QueueEntrance(0, 2);  // the seat changed hands meanwhile
    EXPECT_EQ(GuestEventManager::QueuedCount(), 1u);
    PopupManager::IsPopuping = false;
    Frames(2);
    EXPECT_EQ(Event("EnterEventLeft").GuestText(), "appear_text 2 en");
    // Covers the whole entrance of 2.5 + 0.65 = 3.15 s.
    Run(3.3f);
    EXPECT_EQ(entered, 1);
    Frames(5);
    EXPECT_FALSE(Shown("EnterEventLeft")) << "not shown a second time";
}

}  // namespace
