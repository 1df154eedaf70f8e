// The popup queue: when popups may start, in which order, the stopped clock while one is
// shown, closing by button and back key, and the priority queue before an ending.
#include <functional>

#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "main/help/help_window.hpp"
#include "main/popup/level_up.hpp"
#include "main/popup/new_food.hpp"
#include "main/popup/popup_generator.hpp"
#include "popup_fixture.hpp"

namespace popuptest {
namespace {

using Yorrel::Scene::Main::Event::Popup::Data::FoodData;
using Yorrel::Scene::Main::Event::Popup::Data::GuchiData;
using Yorrel::Scene::Main::Event::Popup::Data::GuestData;
using Yorrel::Scene::Main::Event::Popup::Data::LevelUpData;

// Each test starts on a built screen that has run one frame. PopupTest::SetUp leaves GuchiDuration
// at 10, so a reported popup can open in the next frame unless the test sets up something to hold
// it back.
class PopupQueueTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        BuildScreen();
    }
    static void Food(int id) {
        PopupManager::OnFoodPopup({id, "food " + std::to_string(id), "detail"});
    }
    // Returns -1 for no popup, because 0 is a real value here: a food popup belongs to no guest
    // and carries 0.
    static int ShownGuest() { return Shown() ? Shown()->GuestId : -1; }
};

// One condition that holds popups back: set(true) brings it about and set(false) ends it, so the
// same steps can be run for each.
struct Blocker {
    const char* what;
    std::function<void(bool on)> set;
};

TEST_F(PopupQueueTest, APopupWaitsForAQuietStallAndOpensOnceItIs) {
    engine::Object* sns = nullptr;
    engine::Object* help = nullptr;
    engine::Object* page = nullptr;
    engine::Object* dialog = nullptr;
    // The cases that build an object keep it in the pointers above, so that switching off destroys
    // what switching on made. The balloon case marks the limit: at 1.4 s the popup still waits, at
    // 1.41 s it may open.
    const std::vector<Blocker> blockers = {
        {"a guest event", [](bool on) { GuestEventManager::IsGuestEventDoing = on; }},
        {"a farewell conversation", [](bool on) { GuestEventManager::IsExitConversationing = on; }},
        {"a balloon tapped 1.4 s ago",
         [](bool on) { GameTimer::GuchiDuration = on ? 1.4f : 1.41f; }},
        {"a reward dialog on the overlay layer",
         [&](bool on) {
             if (on)
                 dialog = &engine::Object::Create("RewardDialog", others);
             else
                 dialog->Destroy();
         }},
        {"an open menu page",
         [&](bool on) {
             if (on)
                 page = &engine::Object::Create("PurchasePage", tabs);
             else
                 page->Destroy();
         }},
        {"the share modal",
         [&](bool on) {
             if (on) {
                 sns = &engine::Object::Create("SnsCanvas", top);
                 sns->SetTag(PopupManager::TAG_SNS_CANVAS);
             } else {
                 sns->Destroy();
             }
         }},
        {"the help window",
         [&](bool on) {
             if (on)
                 help = &Yorrel::Scene::Main::Help::HelpWindow::BuildForSettings(top);
             else
                 help->Destroy();
         }},
    };
    // All cases run on the same screen, so each must end with its blocker gone and no popup left,
    // or the next one would be held back by the wrong cause.
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        b.set(true);
        Frames(1);
        Food(4);
        Frames(5);
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_FALSE(PopupManager::IsPopuping);
        // A popup that is only waiting must not stop the clock; that happens when it opens.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(PopupManager::HasPopup());
        b.set(false);
        Frames(2);  // a removal takes effect at the end of its frame
        ASSERT_NE(Shown(), nullptr);
        EXPECT_TRUE(PopupManager::IsPopuping);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(PopupManager::HasPopup());
        CloseAndFade();
        ASSERT_EQ(Shown(), nullptr);
    }
}

TEST_F(PopupQueueTest, TwoDiscoveriesOfOneTapShowOneAfterTheOtherInReportOrder) {
    GameTimer::GuchiDuration = 0.0f;  // the tap
    PopupManager::OnGuchiPopup({1, "a title", "a detail", 2, 1});
    PopupManager::OnLevelUpPopup({1, 2});
    Frames(3);
    EXPECT_EQ(Shown(), nullptr) << "the tap is too recent";
    GameTimer::GuchiDuration = 1.5f;
    Frames(1);
    EXPECT_EQ(ShownName(), "NewGuchiPopup");
    // A popup leaves the queue as it opens, so only the level-up is still counted.
    EXPECT_EQ(PopupManager::Queued().size(), 1u);
    Frames(30);
    EXPECT_EQ(ShownName(), "NewGuchiPopup") << "the second waits for the first to close";

    TapClose();
    // Closing fades out over half a second of real time; the clock stays stopped meanwhile.
    for (int i = 0; i < 25; ++i) {
        // TapClose has already run one frame and this loop adds 25, which is about 0.43 s at 60
        // frames a second and so still inside the fade.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "frame " << i;
        Frames(1);
    }
    int extra = 0;
    // The fade ends near frame 30, of which 26 are done, so a few more should do. The limit of 10
    // ends the loop if the clock never starts again.
    while (engine::Time::TimeScale() == 0.0f && extra < 10) {
        Frames(1);
        ++extra;
    }
    EXPECT_LE(extra, 6) << "the clock runs again once the fade has ended";
    EXPECT_FALSE(PopupManager::IsPopuping);
    Frames(1);
    EXPECT_EQ(ShownName(), "LevelUpPopup");
    CloseAndFade();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(PopupManager::HasPopup());
}

TEST_F(PopupQueueTest, AnEndingsPopupsMoveAheadAndOthersWaitWhileTheStoryCompletes) {
    // A tap just now keeps all four reports in the queue during the frame that follows, so their
    // order can be examined before any of them opens.
    GameTimer::GuchiDuration = 0.0f;
    PopupManager::OnGuestPopup({2});
    PopupManager::OnLevelUpPopup({1, 3});
    Food(5);
    PopupManager::OnLevelUpPopup({1, 4});
    Frames(1);
    EXPECT_TRUE(PopupManager::HasGuestPopup(1));
    // Moves the level-ups 3 and 4 of character 1 to the priority queue in report order. Guest 2
    // and the food stay in the normal queue.
    PopupManager::ShowAllPopup(1);
    EXPECT_FALSE(PopupManager::HasGuestPopup(1)) << "the normal queue no longer holds them";
    // HasGuestAllPopup looks in both queues: character 1 is found in the priority queue and 2 in
    // the normal one. HasGuestPopup sees the normal queue alone.
    EXPECT_TRUE(PopupManager::HasGuestAllPopup(1));
    EXPECT_TRUE(PopupManager::HasGuestAllPopup(2));
    EXPECT_FALSE(PopupManager::HasGuestAllPopup(3));
    ASSERT_EQ(PopupManager::PriorityQueued().size(), 2u);
    EXPECT_EQ(
        static_cast<Yorrel::Scene::Main::Event::Popup::LevelUp*>(PopupManager::PriorityQueued()[0])
            ->_level,
        3);
    ASSERT_EQ(PopupManager::Queued().size(), 2u);
    EXPECT_EQ(PopupManager::Queued()[0]->GuestId, 2) << "the others keep their order";
    EXPECT_EQ(PopupManager::Queued()[1]->GuestId, 0);

    GuestEventManager::IsSpecialEventDoing = true;  // character 1's story is completing
    EndingManager::EnableEnding(1);
    GameTimer::GuchiDuration = 2.0f;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        order.push_back(ShownGuest());
        // CloseAndFade runs 41 frames, some ten more than the fade needs, so the next popup may
        // already be open when the loop comes round. The order read is the same either way.
        if (Shown()) CloseAndFade();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 1, -1})) << "the others wait for the story to complete";
    EXPECT_EQ(PopupManager::Queued().size(), 2u);

    GuestEventManager::IsSpecialEventDoing = false;
    Frames(1);
    EXPECT_EQ(ShownGuest(), 2);
}

TEST_F(PopupQueueTest, ADueEndingsPopupsGoAheadEvenBehindAnotherCharactersPopup) {
    // Nobody calls ShowAllPopup here. Character 2's popup is first in line but held back by the
    // story, and the story waits for character 1's popup behind it, so the queue itself has to let
    // that one pass.
    GuestEventManager::IsSpecialEventDoing = true;
    EndingManager::EnableEnding(1);
    PopupManager::OnLevelUpPopup({2, 2});
    PopupManager::OnGuchiPopup({1, "t", "d", 0, 1});
    Frames(1);
    EXPECT_EQ(ShownGuest(), 1) << "neither the ending nor character 2's popup would ever go on";
    CloseAndFade();
    EXPECT_FALSE(PopupManager::HasGuestAllPopup(1));
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PopupQueueTest, AtMostOnePopupStartsInAFrame) {
    PopupManager::OnLevelUpPopup({1, 2});
    PopupManager::OnLevelUpPopup({2, 2});
    // Now each queue holds one popup that could start: character 1 in the normal queue, character
    // 2 in the priority queue. One frame may open only the latter.
    PopupManager::ShowAllPopup(2);
    Frames(1);
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<PopupController>().size(), 1u);
    EXPECT_EQ(ShownGuest(), 2);
}

TEST_F(PopupQueueTest, TheBackKeyClosesTheShownPopupAndNothingElse) {
    Food(4);
    Frames(1);
    ASSERT_NE(Shown(), nullptr);
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(Shown()->IsClosing());
    EXPECT_EQ(engine::World::Get().Find("BackKeyMenu"), nullptr) << "the key was the popup's";
    EXPECT_EQ(PlayedCount(SoundManager::SE::Back), 1);

    // A second close, by key or button, while it fades does nothing more.
    engine::Input::InjectKeyDown(engine::Key::Escape);
    // Only the second frame of a fade of half a second, so the popup is still there to take the
    // key.
    Frames(1);
    EXPECT_EQ(engine::World::Get().Find("BackKeyMenu"), nullptr)
        << "the fading popup is still in front";
    engine::Object* close = engine::World::Get().Find("PopupCloseButton");
    ASSERT_NE(close, nullptr);
    // The click and the direct call below skip the input system, so the closing popup itself has
    // to ignore them. A repeat that got through would play the Back sound again and raise the
    // count above 1.
    close->GetComponent<engine::Button>()->Click();
    Shown()->OnTouchedClose();
    Frames(40);
    EXPECT_EQ(PlayedCount(SoundManager::SE::Back), 1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PopupQueueTest, EachKindShowsItsDiscoveryWithItsSound) {
    // A null name means that the case does not check the name text. Guest names are expected from
    // the master data, since the report carries just an id, while a food brings its name in the
    // report.
    struct Case {
        std::function<void()> report;
        const char* popup;
        SoundManager::SE se;
        const char* name;
    };
    const std::vector<Case> cases = {
        {[] { PopupManager::OnGuestPopup({2}); }, "NewGuestPopup", SoundManager::SE::NewGuest,
         "name 2 en"},
        {[] {
             PopupManager::OnGuchiPopup({3, "title 3-2", "told 3-2", 0, 1});
         },
         "NewGuchiPopup", SoundManager::SE::NewGuchi, nullptr},
        {[] { Food(3); }, "NewFoodPopup", SoundManager::SE::NewFood, "food 3"},
        {[] {
             PopupManager::OnLevelUpPopup({1, 2});
         },
         "LevelUpPopup", SoundManager::SE::GuestLevelUp, "name 1 en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.report();
        Frames(1);
        ASSERT_EQ(ShownName(), c.popup);
        // Recorded sounds are not cleared between the cases, so a count of 1 also shows that no
        // earlier kind played this sound.
        EXPECT_EQ(PlayedCount(c.se), 1);
        if (c.name) {
            engine::Object* name = Shown()->GetObject().FindInChildren("NameText");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->GetComponent<engine::Text>()->text, c.name);
        }
        CloseAndFade();
    }
}

TEST_F(PopupQueueTest, TheHeadingUnfoldsAndRisesWhileTheClockIsStopped) {
    Food(4);
    Frames(1);
    ASSERT_NE(Shown(), nullptr);
    engine::Object* title = Shown()->GetObject().FindInChildren("PopupTitle");
    ASSERT_NE(title, nullptr);
    // The resting height of the heading. It starts 210 below, at 110, and climbs back to 320.
    const float rest = 320.0f;
    EXPECT_FLOAT_EQ(title->position.y, rest - 210.0f);
    // The time scale is 0 while a popup is shown, so this movement can only advance on unscaled
    // time.
    Frames(45);  // 0.75 s
    EXPECT_NEAR(title->scale.x, 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(title->position.y, rest - 210.0f) << "still low before 1.3 s";
    // With the 45 frames before, this makes 2.25 s, well past the 1.3 s at which the rise begins.
    Frames(90);
    EXPECT_NEAR(title->position.y, rest, 1e-2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PopupQueueTest, ACompletedPopupCountsTheHeardComplaintsAndAFailedOneIsNotQueued) {
    std::vector<std::pair<int, int>> sent;
    auto counting = PopupManager::GuchiCountLogEvent().Subscribe(
        [&](int scenario, int count) { sent.emplace_back(scenario, count); });
    // The count covers the complaints of all guests in the save, two for guest 1 and one for guest
    // 3, hence 3 although the popup is about guest 3 alone.
    save->Guchies[1].Add(1, {});
    save->Guchies[1].Add(2, {});
    save->Guchies[3].Add(1, {});
    PopupManager::OnGuchiPopup({3, "t", "d", 0, 1});
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{0, 3}}));

    auto* generator =
        engine::World::Get().FindObjectOfType<Yorrel::Scene::Main::Event::Popup::PopupGenerator>();
    ASSERT_NE(generator, nullptr);
    // Without its template the generator cannot make a complaint popup. The report must then
    // neither send a count nor queue an empty entry, so the one popup queued above remains alone.
    generator->_guchiPopupTemplate = nullptr;
    PopupManager::OnGuchiPopup({1, "t", "d", 0, 1});
    EXPECT_EQ(sent.size(), 1u) << "no count for a popup that was not made";
    EXPECT_EQ(PopupManager::Queued().size(), 1u);
    PopupManager::OnGuestPopup({77});  // no such character
    EXPECT_EQ(PopupManager::Queued().size(), 1u);
}

TEST_F(PopupQueueTest, ANewMainSceneStartsWithEmptyQueuesAndARunningClock) {
    Food(4);
    Food(5);
    // Opens the first food and leaves the second queued, so the popup flag, the queue and the
    // stopped clock all carry something over into the next scene.
    Frames(1);
    ASSERT_TRUE(PopupManager::IsPopuping);
    engine::World::Get().Reset();  // the scene goes, with the popup on screen
    // The queues, the flag and the time scale are class-wide and outlive the objects. BuildScreen
    // does not call ResetState, so building the scene has to clear them.
    BuildScreen();
    EXPECT_FALSE(PopupManager::IsPopuping);
    EXPECT_FALSE(PopupManager::HasPopup());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Food(6);
    Frames(1);
    EXPECT_NE(Shown(), nullptr) << "the new scene's manager takes reports";
}

}  // namespace
}  // namespace popuptest
