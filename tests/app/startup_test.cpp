/*
 * Startup is tested here from the scene guard that creates the services to the data they load,
 * followed by checks of the intents, the back key, the sound switches and a few pure helpers.
 * Tests that need services get them either by loading a guarded scene or by calling StartServices
 * directly. The services are reached through their static instances, so the tests compare those
 * before and after a second scene or a second copy.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/game_def.hpp"
#include "app/intent_manager.hpp"
#include "app/services.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "engine/headless_backend.hpp"
#include "save/save_manager.hpp"
#include "support/app_fixture.hpp"

using namespace Yorrel;
using namespace engine;

namespace {
class StartupTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        World& w = World::Get();
        // Both scenes carry the guard, so either may be the first to start and the other then
        // finds the services already there.
        auto guardScene = [](engine::Scene&) {
            Object::Create("Guard").AddComponent<StaticServicesGuard>();
            Object::Create("SceneContent");
        };
        w.RegisterScene("First", guardScene);
        w.RegisterScene("Second", guardScene);
    }
    int ServiceObjects() {
        int n = 0;
        // Counts by object name, so a duplicate shows up even when the static instances still
        // point at the first copy.
        World::Get().ForEachObject([&](Object& o) { n += o.Name() == "Services" ? 1 : 0; });
        return n;
    }
};
}  // namespace

TEST_F(StartupTest, ServicesAreCreatedOnceWhicheverSceneStartsAndSurviveLoads) {
    World& w = World::Get();
    w.LoadScene("First", LoadSceneMode::Single, true);
    Frames(1);
    EXPECT_EQ(ServiceObjects(), 1);
    EXPECT_EQ(w.Find("Guard"), nullptr) << "the guard removes itself";
    w.LoadScene("Second");
    // This load is not given the final true that the first one had, so frames must run before the
    // new scene is checked.
    Frames(2);
    EXPECT_EQ(ServiceObjects(), 1);
    EXPECT_TRUE(SaveManager::IsInstance());
    EXPECT_NE(IntentManager::Instance(), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
}

TEST_F(StartupTest, LoaderReadsCommonDataThenMasterDataThenScenarioData) {
    World::Get().LoadScene("First", LoadSceneMode::Single, true);
    // No frame runs between the load and these checks: services and data must be ready when
    // LoadScene returns.
    SaveManager* save = SaveManager::Instance();
    Json::JsonManager* json = Json::JsonManager::Instance();
    ASSERT_NE(save, nullptr);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->LoadedScenario(), 0);
    EXPECT_FALSE(json->Characters().empty());
    // A fresh install: the scenario block comes from the master data read just before.
    EXPECT_EQ(save->PlayingScenarioId, 0);
    EXPECT_FALSE(save->ReleasedFoodIds.empty());
    // A fresh save may hold only foods whose release condition is zero or below.
    for (int id : save->ReleasedFoodIds) EXPECT_LE(json->Foods().at(id).release_conditions, 0);
}

TEST_F(StartupTest, ASecondServicesCopyRemovesItselfAndLeavesTheSurvivorsStateAlone) {
    StartServices();
    SaveManager* first = SaveManager::Instance();
    // These values differ from what a fresh start gives, so a reload by the second copy would
    // overwrite them and be noticed.
    first->Money = 999;  // progress not saved yet
    first->ServedFoodIds = {7};
    Json::JsonManager::Instance()->LoadJson(1);
    first->PlayingScenarioId = 1;
    // The second copy is gone after the next frame, so the reference must not be used beyond that
    // point.
    Object& second = StartServices();
    Frames(1);
    EXPECT_EQ(SaveManager::Instance(), first);
    EXPECT_EQ(first->Money, 999) << "the save is not read again into the survivor";
    EXPECT_EQ(first->ServedFoodIds, std::vector<int>{7});
    EXPECT_EQ(first->PlayingScenarioId, 1);
    EXPECT_EQ(Json::JsonManager::Instance()->LoadedScenario(), 1);
    EXPECT_EQ(IntentManager::Instance()->GetObject().Name(), "Services");
    (void)second;
    EXPECT_EQ(ServiceObjects(), 1);
}

TEST_F(StartupTest, IntentsReplaceAndAreTakenOnce) {
    StartServices();
    IntentManager* intents = IntentManager::Instance();
    intents->SetIntent("Ending", 1);
    intents->SetIntent("Ending", 2);
    auto got = intents->GetIntent("Ending");
    ASSERT_TRUE(got);
    // The second SetIntent replaced the 1. The cast must name the stored type exactly, as any_cast
    // throws on another.
    EXPECT_EQ(std::any_cast<int>(*got), 2);
    // Reading removed the entry, so a second read finds as little as a key that was never set.
    EXPECT_FALSE(intents->GetIntent("Ending"));
    EXPECT_FALSE(intents->GetIntent("Title"));
}

TEST_F(StartupTest, OnlyTheFirstCallerInAFrameSeesTheBackKey) {
    Input::InjectKeyDown(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Utility::IsDownBackKey());
    // The first call used up the press for this frame, although the key is still down in it.
    EXPECT_FALSE(Utility::IsDownBackKey());
    Frames(1);
    EXPECT_FALSE(Utility::IsDownBackKey()) << "no press in this frame";
    EXPECT_FALSE(Utility::IsDownBackKey());
}

TEST_F(StartupTest, SwitchedOffSoundPlaysNothing) {
    StartServices();
    SoundManager* sound = SoundManager::Instance();
    SaveManager* save = SaveManager::Instance();
    // One clip for every enum value, so any sound can be indexed; 0.5 is the length in seconds
    // that the wait below relies on.
    sound->ClipSes.assign(static_cast<size_t>(SoundManager::SE::Count), AudioClip::Fake("se", 0.5));
    sound->ClipBgms.assign(static_cast<size_t>(SoundManager::BGM::Count),
                           AudioClip::Fake("bgm", 30));
    // Drops plays recorded so far, because the count at the end must cover this test's own calls
    // only.
    backend->audio.plays.clear();

    save->SystemMenu.isSeDisabled = true;
    sound->PlaySE(SoundManager::SE::Splash);
    EXPECT_FALSE(sound->GetSEAudioSource(SoundManager::SE::Splash)->IsPlaying());
    save->SystemMenu.isSeDisabled = false;
    sound->PlaySE(SoundManager::SE::Splash);
    EXPECT_TRUE(sound->GetSEAudioSource(SoundManager::SE::Splash)->IsPlaying());
    Frames(40);  // 0.66 s > the clip's length
    EXPECT_FALSE(sound->GetSEAudioSource(SoundManager::SE::Splash)->IsPlaying());

    save->SystemMenu.isBgmDisabled = true;
    sound->PlayBGM(SoundManager::BGM::Main);
    EXPECT_FALSE(sound->BgmChannel().IsPlaying());
    save->SystemMenu.isBgmDisabled = false;
    sound->PlayBGM(SoundManager::BGM::Main);
    EXPECT_TRUE(sound->BgmChannel().IsPlaying());
    // Four play calls were made, and only the two with the sound switched on reached the backend.
    EXPECT_EQ(backend->audio.plays.size(), 2u);
}

TEST(UtilityTest, PicturePaths) {
    EXPECT_EQ(Utility::BallonBackgroundPath(Json::Entity::BalloonType::IMPORTANT),
              "Common/Textures/balloon/balloon06");
    EXPECT_EQ(Utility::SpoilBallonBackgroundPath(), "Common/Textures/balloon/balloonxx");
    // Numbers are padded to two digits, so 7 becomes 07.
    EXPECT_EQ(Utility::OdenSpritePath(7), "Common/Textures/oden/od2_01_07");
    EXPECT_EQ(Utility::TitleFramePath(3), "Common/Textures/balloon/textindex03");
}

TEST(GameDefTest, FarewellKeyOfIdsTooLargeForTheSumMatchesNoConversation) {
    // The key is guestId * 100 + guchiId: 3 and 5 give 305. When the product or the sum does not
    // fit an int, as with 100 + INT_MAX, the result is -1 and not a wrapped number that might
    // match a real key.
    struct Case {
        int guestId, guchiId, key;
    } const cases[] = {
        {3, 5, 305},      {9999, 99, 999999}, {1, INT_MAX, -1},  // a stored balloon's complaint id
        {INT_MAX, 1, -1}, {INT_MIN, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDef::GetExitConversationEvent(c.guestId, c.guchiId), c.key)
            << c.guestId << " " << c.guchiId;
}
