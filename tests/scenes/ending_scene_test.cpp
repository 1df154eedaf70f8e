// The ending scene on its own: the requests the builder puts together, the scene loaded on
// top of another with its texts, fade and music, the story scrolling to its end, and
// leaving it (the callback, then the unload).
#include "scenes/ending/ending_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_def.hpp"
#include "app/intent_manager.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"
#include "save/save_manager.hpp"
#include "scenes/ending/intent_builder.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "support/stall_fixture.hpp"

namespace {
using namespace Yorrel;
using Scene::Ending::Intent;
using Scene::Ending::IntentBuilder;
using Scene::Ending::UIController;

/// Where an object lies on the canvas (y up).
engine::Rect CanvasRect(const engine::Object& o) {
    // Maps two opposite corners to the canvas, then takes the smaller coordinates and absolute
    // differences, so a flipped axis still gives a positive size. Corners at (10, 40) and (30, 20)
    // give x 10, y 20, width 20, height 20. This holds for moved and scaled objects; a rotated one
    // would need all four corners.
    const engine::Rect r = o.LocalRect();
    const engine::Vec2 a = o.WorldMatrix().Apply({r.x, r.y});
    const engine::Vec2 b = o.WorldMatrix().Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// Counts the frames of the scene under the ending, and the back keys that reach it (as
/// a menu page of the stall would take them).
class FrameCounter : public engine::Component {
public:
    int frames = 0, backKeys = 0;
    // Reads the back key through the same utility call in the scene's own update, so a key already
    // taken by the ending in that frame is not counted.
    void Update() override {
        ++frames;
        if (Yorrel::Utility::IsDownBackKey()) ++backKeys;
    }
};

// Fixture that puts the ending over a small stand-alone scene, not over the stall. The scene below
// counts its frames and back keys, which shows whether it keeps running and what input gets
// through to it. Show opens a request, PressReturn leaves it, and after two more frames Shown
// gives null when no fade-out was asked for.
class EndingSceneTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        Ads::RegisterAdServices();
        StallGameTest::SetUp();
        StartServices();
        // The expected texts end in "en", so the language has to be fixed before a builder looks
        // them up.
        Halvo::Localize::LocalizeManager::SetLanguage(Json::Entity::Language::En);
        save = SaveData::SaveManager::Instance();
        ads = Ads::ApplovinMaxController::Instance();
        sound = SoundManager::Instance();
        sound->ClipBgms.clear();
        // One clip per enumerator, named by its index. A test can then turn a BGM or SE value into
        // the clip it expects; a shorter list would be indexed past its end.
        for (int i = 0; i < static_cast<int>(SoundManager::BGM::Count); ++i)
            sound->ClipBgms.push_back(engine::AudioClip::Fake("bgm" + std::to_string(i), 60));
        sound->ClipSes.clear();
        for (int i = 0; i < static_cast<int>(SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(engine::AudioClip::Fake("se" + std::to_string(i), 0.2));
        Scene::Ending::RegisterEndingScene();
        engine::World::Get().RegisterScene("Below", [](engine::Scene&) {
            engine::Object::Create("BelowRoot").AddComponent<FrameCounter>();
        });
        // The ending is loaded additively, so there has to be a scene underneath before the first
        // Show. With it the scene count is 2 during an ending and 1 afterwards.
        engine::World::Get().LoadScene("Below", engine::LoadSceneMode::Single, true);
        Frames(1);
        ads->ShowBanner();
    }

    /// Shows the request and runs the frame that loads the scene and the one it starts in.
    UIController& Show(Intent intent) {
        // Moves the request in, so a test that needs it again passes a copy, as the table of cases
        // does. The controller returned belongs to the loaded scene; take a new one from the next
        // Show after leaving.
        UIController::ShowEnding(std::move(intent));
        Frames(2);
        UIController* ui = engine::World::Get().FindObjectOfType<UIController>();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
    static UIController* Shown() { return engine::World::Get().FindObjectOfType<UIController>(); }
    static float Alpha(engine::Object& o) { return o.GetComponent<engine::CanvasGroup>()->alpha; }
    static void PressReturn(UIController& ui) {
        ui.GetObject().FindInChildren("ReturnButton")->GetComponent<engine::Button>()->Click();
    }
    // Gives -1 when the scene below is gone, a value no frame count can have.
    int BelowFrames() const {
        engine::Object* below = engine::World::Get().Find("BelowRoot");
        return below ? below->GetComponent<FrameCounter>()->frames : -1;
    }
    // Searches the plays recorded by the audio backend for a clip name, so it tells that a sound
    // was started at some point, not that it is still playing.
    bool Played(const std::string& clip) const {
        for (const auto& p : backend->audio.plays)
            if (p.clip == clip) return true;
        return false;
    }

    SaveData::SaveManager* save = nullptr;
    Ads::ApplovinMaxController* ads = nullptr;
    SoundManager* sound = nullptr;
};

// Looks at the finished requests without opening a scene: the opening, an ending with options, the
// still paths of both scenarios and an id the data lacks.
TEST_F(EndingSceneTest, RequestsCarryTheirTextsStillAndMusic) {
    const Intent opening = IntentBuilder().SetOpening().GetIntent();
    EXPECT_EQ(opening.MessageBeforeStill, "opening_text en");
    EXPECT_EQ(opening.MessageAfterStill, "");
    EXPECT_EQ(opening.StillImagePath, "") << "the opening has no still";
    EXPECT_EQ(opening.BackgroundPath, IntentBuilder::BACKGROUND_IMAGE);
    EXPECT_EQ(opening.BgmId, SoundManager::BGM::EndingNormal);
    // One negated chain covers four defaults: it fails as soon as a flag is on or a callback is
    // set.
    EXPECT_FALSE(opening.IsProlog || opening.EnableFadeIn || opening.EnableFadeOut ||
                 opening.CallbackComplete);

    const Intent ending =
        IntentBuilder().SetEnding(2).SetFadeIn(true).SetIsProloge(true).GetIntent();
    EXPECT_EQ(ending.MessageBeforeStill, "ending 2 first en");
    EXPECT_EQ(ending.MessageAfterStill, "ending 2 second en");
    // The id is padded to two digits, so ending 2 becomes 02.
    EXPECT_EQ(ending.StillImagePath, "Common/Textures/bg/ending02");
    EXPECT_EQ(ending.BgmId, SoundManager::BGM::EndingBad) << "the record's bgm_id 4";
    EXPECT_TRUE(ending.EnableFadeIn && ending.IsProlog);

    // Stills of the additional scenario are numbered from 100 on.
    struct Case {
        int id, scenario;
        const char* path;
    } const cases[] = {
        {7, GameDef::SCENARIO_MAIN_ID, "Common/Textures/bg/ending07"},
        {7, GameDef::SCENARIO_ADD_ID, "Common/Textures/bg/ending107"},
        {12, GameDef::SCENARIO_MAIN_ID, "Common/Textures/bg/ending12"},
    };
    // Ending 7 gives 07 in the main scenario and 100 + 7 = 107 in the additional one, while 12
    // needs no padding.
    for (const Case& c : cases)
        EXPECT_EQ(IntentBuilder::StillImagePath(c.id, c.scenario), c.path) << c.id;
    // Two things have to change together: the scenario id in the save, which picks the still's
    // number, and the loaded data, which holds the texts.
    save->PlayingScenarioId = GameDef::SCENARIO_ADD_ID;
    ASSERT_TRUE(Json::JsonManager::Instance()->LoadJson(GameDef::SCENARIO_ADD_ID));
    const Intent added = IntentBuilder().SetEnding(11).GetIntent();
    EXPECT_EQ(added.MessageBeforeStill, "s1 ending 11 first en");
    EXPECT_EQ(added.StillImagePath, "Common/Textures/bg/ending111");

    // The error is expected, so its output is silenced; LastError still keeps the message for the
    // check below.
    engine::Log::SetQuiet(true);
    const Intent missing = IntentBuilder().SetEnding(5).GetIntent();
    engine::Log::SetQuiet(false);
    // An unknown id leaves the text empty and still yields a request.
    EXPECT_EQ(missing.MessageBeforeStill, "");
    EXPECT_NE(engine::Log::LastError().find("no ending 5"), std::string::npos);
}

// Opens and leaves four requests in turn and checks which parts of the page are active. Among
// these, the first-launch opening is the one that keeps the banner.
TEST_F(EndingSceneTest, TheSceneOpensOnTopWithItsTextsMusicAndBannerRule) {
    struct Case {
        const char* what;
        Intent intent;
        bool banner, before, still, after;
    };
    Intent prolog = IntentBuilder().SetOpening().SetIsProloge(true).GetIntent();
    Intent opening = IntentBuilder().SetOpening().GetIntent();
    Intent ending = IntentBuilder().SetEnding(1).GetIntent();
    // No picture in the fixture assets: a still named but not found leaves the frame hidden.
    Intent withStill = ending;
    // Setting the sprite directly makes a still without a file. Its rect is what the page takes
    // the picture's size from.
    withStill.StillImage = std::make_shared<engine::Sprite>();
    withStill.StillImage->rect = {0, 0, 1088, 656};
    const Case cases[] = {
        {"first-launch opening", prolog, true, true, false, false},
        {"opening replay", opening, false, true, false, false},
        {"ending without its picture", ending, false, true, false, true},
        {"ending with its still", withStill, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have hidden the banner, so it is put back to make the check below
        // mean something.
        ads->ShowBanner();
        backend->audio.plays.clear();
        UIController& ui = Show(c.intent);
        EXPECT_EQ(engine::World::Get().SceneCount(), 2) << "loaded over the scene below";
        EXPECT_EQ(ads->IsBannerShown(), c.banner);
        engine::Object& root = ui.GetObject();
        EXPECT_EQ(root.FindInChildren("MessageBeforeStill")->ActiveSelf(), c.before);
        EXPECT_EQ(root.FindInChildren("StillFrame")->ActiveSelf(), c.still);
        EXPECT_EQ(root.FindInChildren("MessageAfterStill")->ActiveSelf(), c.after);
        if (c.still) {
            // The frame is half the picture in both directions: 1088 / 2 = 544 and 656 / 2 = 328.
            EXPECT_EQ(root.FindInChildren("StillFrame")->size, (engine::Vec2{544, 328}));
            EXPECT_EQ(root.FindInChildren("StillImage")->size, (engine::Vec2{1088, 656}))
                << "the picture's own size";
        }
        EXPECT_EQ(sound->BgmChannel().clip, sound->ClipBgms[static_cast<int>(c.intent.BgmId)]);
        // Leaves before the next case, or the scene count of 2 would no longer hold.
        PressReturn(ui);
        Frames(2);
        ASSERT_EQ(Shown(), nullptr);
    }
}

TEST_F(EndingSceneTest, FadeInOnTheScaledClockOrFullyVisibleAtOnce) {
    UIController& plain = Show(IntentBuilder().SetOpening().GetIntent());
    EXPECT_FLOAT_EQ(Alpha(plain.GetObject()), 1.0f) << "visible on its first frame";
    PressReturn(plain);
    Frames(2);

    UIController& faded = Show(IntentBuilder().SetOpening().SetFadeIn(true).GetIntent());
    EXPECT_LT(Alpha(faded.GetObject()), 0.2f);
    // At 0.24 s the page is about half visible and 15 frames later, at 0.54 s, fully, so the fade
    // takes about half a second. The wide tolerance allows for the frames Show has already run.
    Frames(12, 0.02f);  // 0.24 s
    EXPECT_NEAR(Alpha(faded.GetObject()), 0.5f, 0.1f);
    Frames(15, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(faded.GetObject()), 1.0f);
}

TEST_F(EndingSceneTest, LeavingRunsTheCallbackOnceThenUnloadsWhileTheSceneBelowKeepsRunning) {
    int called = 0;
    int scenesAtCallback = 0;
    // The callback notes the scene count at the moment it runs, since afterwards it could no
    // longer be told whether the ending was still loaded.
    UIController& ui = Show(IntentBuilder()
                                .SetEnding(1)
                                .SetCallbackComplete([&] {
                                    ++called;
                                    scenesAtCallback = engine::World::Get().SceneCount();
                                })
                                .GetIntent());
    // Taken after Show, so that just the five frames below are counted.
    const int before = BelowFrames();
    Frames(5);
    EXPECT_EQ(BelowFrames(), before + 5) << "the scene below is not paused";

    engine::Object* mask = ui.GetObject().FindInChildren("TransitionMask");
    EXPECT_FALSE(mask->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    PressReturn(ui);
    // Checked with no frame in between: the mask blocks touches within the click itself, which
    // leaves no gap for a second press.
    EXPECT_TRUE(mask->GetComponent<engine::CanvasGroup>()->blocksRaycasts)
        << "nothing behind is touched any more";
    // Without a fade-out the callback also runs inside the click.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scenesAtCallback, 2) << "the callback runs while the ending is still on top";
    EXPECT_TRUE(Played("se" + std::to_string(static_cast<int>(SoundManager::SE::Select))));
    Frames(2);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(engine::World::Get().SceneCount(), 1);
    EXPECT_NE(engine::World::Get().Find("BelowRoot"), nullptr);
    // Asked again after the unload, which must not run the callback a second time.
    EXPECT_EQ(called, 1);
}

// Sends the same key twice, once with the ending open and once after it has gone, and watches
// which scene reacts.
TEST_F(EndingSceneTest, TheBackKeyLeavesTheEndingBeforeAnythingBelowSeesIt) {
    int called = 0;
    Show(IntentBuilder().SetEnding(1).SetCallbackComplete([&] { ++called; }).GetIntent());
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(called, 1);
    // The scene below ran its update in that same frame, so a count of 0 means the ending had
    // taken the key before it.
    EXPECT_EQ(engine::World::Get().Find("BelowRoot")->GetComponent<FrameCounter>()->backKeys, 0);
    // The unload needs this second frame; until then a new press would still meet the ending.
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(engine::World::Get().Find("BelowRoot")->GetComponent<FrameCounter>()->backKeys, 1)
        << "once the ending is gone the key is the stall's again";
}

TEST_F(EndingSceneTest, WithFadeOutTheCallbackWaitsForTheMask) {
    int called = 0;
    UIController& ui = Show(IntentBuilder()
                                .SetEnding(1)
                                .SetFadeOut(true)
                                .SetCallbackComplete([&] { ++called; })
                                .GetIntent());
    engine::Object* mask = ui.GetObject().FindInChildren("TransitionMask");
    PressReturn(ui);
    // After 10 x 0.02 = 0.2 s the mask is partly dark and the ending must still be there. The 20
    // frames below bring it to 0.6 s, by which time the mask is full, the callback has run and the
    // scene is gone.
    Frames(10, 0.02f);
    EXPECT_EQ(called, 0);
    EXPECT_NE(Shown(), nullptr);
    EXPECT_GT(Alpha(*mask), 0.2f);
    Frames(20, 0.02f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Shown(), nullptr);
}

// Built by hand with no data record, because the text has to be much taller than the view. The
// first half checks the speed, the second where the scrolling comes to rest.
TEST_F(EndingSceneTest, TheStoryScrollsAFixedStepPerFrameUntilItsEndIsInView) {
    Intent story;
    for (int i = 0; i < 40; ++i)
        story.MessageBeforeStill += "A line of the story that wraps in its column. ";
    story.MessageAfterStill = "THE END";
    UIController& ui = Show(story);
    engine::Object* view = ui.GetObject().FindInChildren("StoryScroll");
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    engine::Object* content = scroll->content.Get();
    Frames(1);

    // The same step whatever the frame time or time scale.
    float last = content->position.y;
    // The step is 1 unit per frame for 1/60 s as for 1/10 s, and also for a frame of zero length.
    // Scrolling by elapsed time would fail at the 0.
    for (float dt : {1.0f / 60, 1.0f / 10, 0.0f, 1.0f / 45}) {
        Frames(1, dt);
        EXPECT_FLOAT_EQ(content->position.y - last, 1.0f) << dt;
        last = content->position.y;
    }
    engine::Object* end = ui.GetObject().FindInChildren("MessageAfterStill");
    // At one unit per frame this allows up to 6000 units of travel, meant to be more than the
    // story needs.
    Frames(6000);
    const float stopped = content->position.y;
    Frames(10);
    EXPECT_FLOAT_EQ(content->position.y, stopped) << "stops at the end";
    // It settles where the view's top edge runs between two lines, not through one.
    engine::Object* first = ui.GetObject().FindInChildren("MessageBeforeStill");
    engine::TextStyle style = first->GetComponent<engine::Text>()->style;
    engine::Renderer& r = eng->GetRenderer();
    const float step = r.MeasureText("A", style, 0).y;  // one line, one step here
    const engine::Rect f = CanvasRect(*first);
    // With y up, y + h is a top edge, so this is how far the text's top has gone above the view's.
    // A text top at 1500 and a view top at 900 would give 600, which is 20 whole lines at a step
    // of 30.
    const float intoText = (f.y + f.h) - (CanvasRect(*view).y + CanvasRect(*view).h);
    // Guards the next check: if the text had not moved, the remainder would be 0 and prove
    // nothing.
    ASSERT_GT(intoText, step) << "the view's top is inside the long text";
    EXPECT_NEAR(std::fmod(intoText, step), 0.0f, 0.01f);
    // Position 0 is the very bottom. Stopping between two lines leaves the view slightly above it,
    // so the value has to be small but not zero.
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.05f) << "within a line of the end";
    // The whole story passed: the last text's bottom edge is inside the view.
    const engine::Rect v = CanvasRect(*view);
    const engine::Rect e = CanvasRect(*end);
    EXPECT_GE(e.y, v.y);
    EXPECT_LE(e.y + e.h, v.y + v.h);
    // At least ten lines of 30 units: a text box that kept a fixed height would make the scroll
    // checks above pass too easily.
    EXPECT_GT(first->size.y, 10 * 30.0f) << "the long text is as tall as its wrapped lines";
}

TEST_F(EndingSceneTest, WithoutARequestTheTemplateShowsAndReturnStillLeaves) {
    engine::Log::SetQuiet(true);
    // Loads the scene by name, past ShowEnding, so that it starts with no request waiting for it.
    engine::World::Get().LoadSceneAsync(SceneNames::Ending, engine::LoadSceneMode::Additive);
    Frames(2);
    engine::Log::SetQuiet(false);
    UIController* ui = Shown();
    ASSERT_NE(ui, nullptr);
    // The missing request is logged, yet the page is fully visible and its button works, so the
    // player is not stuck in the scene.
    EXPECT_EQ(engine::Log::LastError(), "NO INTENT RECEIVED.");
    EXPECT_FLOAT_EQ(Alpha(ui->GetObject()), 1.0f);
    PressReturn(*ui);
    Frames(2);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(engine::World::Get().SceneCount(), 1);
}

}  // namespace
