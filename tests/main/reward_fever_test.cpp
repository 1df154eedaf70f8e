// The reward offer and the fever it gives, in the whole "Main" scene: when the button shows
// and hides, the dialog's paths, and a fever that hears balloons as a tap would, presses
// only what it may, lasts fifteen seconds of scaled time and always leaves the stall calm.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_app_event_handler.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "guest_stall_fixture.hpp"
#include "main/event/guest_event_screen.hpp"
#include "main/fever/fever_guchi_popup.hpp"
#include "main/fever/fever_manager.hpp"
#include "main/main_scene.hpp"
#include "main/reward/reward_button.hpp"
#include "main/reward/reward_popup.hpp"
#include "main/reward/reward_scene_part.hpp"
#include "services/analytics_manager.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/fake_ad_network.hpp"
#include "services/remote_config.hpp"

using namespace stalltest;
using Yorrel::Ads::ApplovinMaxController;
using Yorrel::Scene::Main::Event::Popup::Fever::FeverGuchiPopup;
using Yorrel::Scene::Main::Event::Popup::Fever::FeverManager;
using Yorrel::Scene::Main::Event::Popup::Fever::FeverMoneyPopup;
using Yorrel::Scene::Main::Event::Popup::Fever::FeverOdenGauge;
using Yorrel::Scene::Main::Reward::RewardButton;
using Yorrel::Scene::Main::Reward::RewardPopup;

namespace {

// Keeps the event names in the order written and drops everything else, so tests can check that an
// event was sent and how often, but not its parameters.
class Recorder : public Yorrel::Analytics::AnalyticsSink {
public:
    void Write(const Yorrel::Analytics::AnalyticsEvent& e) override { names.push_back(e.name); }
    std::vector<std::string> names;
};

class RewardSceneTest : public testsupport::StallGameTest {
protected:
    // Prepares saved state, services and a fake ad network that has a rewarded ad ready, then
    // registers the scene parts. The scene itself is not loaded here, so a test can still change
    // the state before LoadMain().
    void SetUp() override {
        StallGameTest::SetUp();
        engine::Resources::SetRoots({StallAssetRoot()});
        Halvo::Ads::RemoteConfig::Shared().FetchText("{}");
        engine::Object& services = StartServices();
        ads = &services.AddComponent<ApplovinMaxController>();
        auto owned = std::make_unique<testsupport::FakeAdNetwork>();
        // The raw pointer is taken before ownership moves to the controller; tests use it to fire
        // ad callbacks and to count loads and showings.
        net = owned.get();
        ads->SetNetwork(std::move(owned));
        ads->Init();
        // The fake does not start by itself here: the SDK's "initialized" event is raised by hand,
        // after Init().
        net->OnSdkInitialized.OnNext();
        net->rewardedReady = true;
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        GuestEventManager::SkipEvents = true;
        engine::Random::Shared().ClearScript();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Shared().Seed(20261224);
        save->IsFirstLaunched = true;
        save->IsSaveInited = true;
        save->ServedFoodIds = {1};
        save->ServedFoodsAvailableTime = 7200.0f;
        Yorrel::Scene::Main::RegisterMainScene();
        Yorrel::Scene::Main::Event::RegisterEventScreen();
        Yorrel::Scene::Main::Reward::RegisterRewardScenePart();
        Yorrel::Analytics::AnalyticsManager::SetSink(recorder);
    }
    // The sink and SkipEvents are static and outlive the fixture, so they are put back here;
    // otherwise the next test would start with this one's recorder and with events skipped.
    void TearDown() override {
        Yorrel::Analytics::AnalyticsManager::SetSink(nullptr);
        GuestEventManager::SkipEvents = false;
        StallGameTest::TearDown();
    }
    void LoadMain() {
        engine::World::Get().LoadScene("Main", engine::LoadSceneMode::Single, true);
        Frames(2);
        button = Find<RewardButton>("RewardBtn");
        ASSERT_NE(button, nullptr);
    }
    // Gives null both when no object has the name and when the object lacks the component, so a
    // null result does not tell which of the two is missing.
    template <class T>
    static T* Find(const char* name) {
        engine::Object* o = engine::World::Get().Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static FeverGuchiPopup* Fever() {
        return engine::World::Get().FindObjectOfType<FeverGuchiPopup>();
    }
    // Turns seconds into whole frames, rounding to the nearest: 0.3 s at 1/60 is 18 frames.
    // Without the added 0.5 a quotient of 17.99 would be cut to 17.
    void Seconds(float s, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
    /// Shows the button, opens the dialog and says yes.
    RewardPopup& AcceptOffer() {
        // EnableButton() shows the offer at once, which spares the test the random first wait.
        button->EnableButton();
        Find<engine::Button>("RewardBtn")->Click();
        Frames(1);
        auto* popup = Find<RewardPopup>("RewardDialog");
        EXPECT_NE(popup, nullptr);
        popup->OnClickRewardYes();
        return *popup;
    }
    // Counts exact matches since the fixture was made, not since the last call, so a test with two
    // rounds sees the sum of both.
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : recorder->names) n += e == name;
        return n;
    }
    ApplovinMaxController* ads = nullptr;
    testsupport::FakeAdNetwork* net = nullptr;
    SaveManager* save = nullptr;
    RewardButton* button = nullptr;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Draws the first wait 600 times over 60 possible values, so that both ends turn up. The set is
// ordered, which makes its first and last elements the smallest and largest draw.
TEST_F(RewardSceneTest, TheFirstWaitIsAWholeNumberFrom30To89AndLaterOnes300) {
    LoadMain();
    std::set<int> drawn;
    for (int i = 0; i < 600; ++i) {
        button->ResetTotalTime();
        const float t = button->TotalTime();
        ASSERT_EQ(t, static_cast<float>(static_cast<int>(t)));
        drawn.insert(static_cast<int>(t));
    }
    EXPECT_EQ(*drawn.begin(), 30);
    EXPECT_EQ(*drawn.rbegin(), 89);
    EXPECT_FALSE(button->IsVisible());

    // The first wait runs out on play time and the button appears.
    button->ResetTotalTime();
    const float first = button->TotalTime();
    // Two calls are made: the first brings the clock up to the drawn wait, the second gives the
    // button a further update in which to act on it.
    button->UpdateReward(first);
    button->UpdateReward(0.1f);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_EQ(Count("reward_icon"), 1);

    // Visible more than 180 s: it hides and waits 300 s from then on.
    for (int i = 0; i < 3; ++i) button->UpdateReward(60.0f);
    // The steps now add up to 181 s, yet the button must still show: the limit is held against the
    // 180 s gathered before this step. The next call finds 181 and hides it.
    button->UpdateReward(1.0f);
    EXPECT_TRUE(button->IsVisible()) << "180 s is not more than 180 s";
    button->UpdateReward(1.0f);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(button->TotalTime(), 300.0f);
    EXPECT_FALSE(Find<engine::Button>("RewardBtn")->IsInteractable());
}

TEST_F(RewardSceneTest, NoAdLoadedWhenDueWaitsAgainAndRequestsOne) {
    LoadMain();
    net->rewardedReady = false;
    // Loads are compared with this count, because starting up may already have requested an ad.
    // The due offer must add exactly one.
    const size_t loads = net->rewardedLoads.size();
    button->UpdateReward(button->TotalTime());
    button->UpdateReward(0.1f);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_GE(button->TotalTime(), 30.0f) << "still the first wait: nothing was shown";
    EXPECT_EQ(net->rewardedLoads.size(), loads + 1);
    EXPECT_EQ(Count("reward_icon"), 0);
}

TEST_F(RewardSceneTest, BackFromTheBackgroundWithoutAnAdHidesTheButtonAndRequestsOne) {
    LoadMain();
    button->EnableButton();
    // The return to the foreground is raised by hand twice, first with an ad loaded and then
    // without, so the ad is the one thing that differs between the two outcomes.
    Yorrel::MainAppEventHandler::OnAppActiveEvent().OnNext();
    EXPECT_TRUE(button->IsVisible()) << "an ad is loaded: nothing changes";
    net->rewardedReady = false;
    const size_t loads = net->rewardedLoads.size();
    Yorrel::MainAppEventHandler::OnAppActiveEvent().OnNext();
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(net->rewardedLoads.size(), loads + 1);
}

TEST_F(RewardSceneTest, NoAndTheBackKeyCloseTheOfferAndTheTimersStandStill) {
    LoadMain();
    // Both ways of closing run in the same scene, so the second round also shows that a declined
    // offer can be enabled and opened again. The touch count of 2 below is one for each round.
    for (bool backKey : {false, true}) {
        button->EnableButton();
        Find<engine::Button>("RewardBtn")->Click();
        Frames(1);
        engine::Object* dialog = button->Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Parent()->Name(), "PopupLayer");
        // The timers stop as soon as the dialog opens, not when it is answered.
        EXPECT_FALSE(button->IsActiveButton());
        if (backKey)
            engine::Input::InjectKeyDown(engine::Key::Escape);
        else
            dialog->GetComponent<RewardPopup>()->OnClickRewardNo();
        Frames(2);
        EXPECT_EQ(button->Dialog(), nullptr) << backKey;
        EXPECT_EQ(net->rewardedShown, 0) << backKey;
        EXPECT_FALSE(button->IsActiveButton()) << "declined: the timers stay stopped";
    }
    EXPECT_EQ(Count("reward_icon_touch"), 2);
    EXPECT_EQ(Count("reward_start"), 0);
}

TEST_F(RewardSceneTest, AWatchedVideoStartsTheFeverAndAnUnfinishedOneDoesNot) {
    LoadMain();
    RewardPopup& popup = AcceptOffer();
    EXPECT_EQ(net->rewardedShown, 1);
    EXPECT_EQ(popup.GetObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    // Forty more frames give a fade-in that was still running time to raise the alpha again, and a
    // dialog that did not wait time to close.
    Frames(40);
    EXPECT_NE(button->Dialog(), nullptr) << "the transparent dialog waits for the video";
    EXPECT_EQ(popup.GetObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f)
        << "yes came within the fade-in, which stops there";
    // The reward comes before the hidden event, and the fever depends on it: the second half of
    // this test sends the hidden event alone and gets no fever.
    net->OnRewardedReceivedReward.OnNext(net->rewardedUnit);
    net->OnRewardedHidden.OnNext(net->rewardedUnit);
    Seconds(0.3f);
    EXPECT_EQ(button->Dialog(), nullptr);
    ASSERT_NE(Fever(), nullptr);
    EXPECT_EQ(Fever()->GetObject().Parent()->Name(), "FeverLayer");
    EXPECT_EQ(Fever()->GetObject().Parent()->scale, (engine::Vec2{0.8f, 0.8f}));
    EXPECT_EQ(GameTimer::PlaySpeed(), 100.0f);
    EXPECT_TRUE(FeverManager::IsFeverBalloon);
    EXPECT_EQ(Count("reward_start"), 1);
    EXPECT_EQ(Count("reward_end"), 1);
    // The first fever is removed by hand, as the check for no fever further down would otherwise
    // find this one.
    Fever()->GetObject().Destroy();
    Frames(1);

    // Closed before the reward: no fever.
    AcceptOffer();
    net->OnRewardedHidden.OnNext(net->rewardedUnit);
    Seconds(0.3f);
    EXPECT_EQ(button->Dialog(), nullptr);
    EXPECT_EQ(Fever(), nullptr);
    // Still 1, which is the first video's count: the unfinished one added nothing.
    EXPECT_EQ(Count("reward_end"), 1);
}

// Here neither the reward nor the hidden event arrives, so the failure event alone has to close
// the transparent dialog.
TEST_F(RewardSceneTest, AVideoThatFailsToDisplayClosesTheWaitingDialogWithoutAFever) {
    LoadMain();
    AcceptOffer();
    net->OnRewardedDisplayFailed.OnNext(net->rewardedUnit);
    Frames(2);
    EXPECT_EQ(button->Dialog(), nullptr) << "it would otherwise cover the stall for good";
    EXPECT_EQ(Fever(), nullptr);
    EXPECT_EQ(GameTimer::PlaySpeed(), 1.0f);
}

TEST_F(RewardSceneTest, AFeverHearsEveryBalloonAndPaysAsTapsWould) {
    LoadMain();
    const int money0 = save->Money;
    // Sums the heard counts over all guests and their guchies in the save. It is read before and
    // after, since the save may hold earlier counts.
    auto heardSoFar = [this] {
        long long n = 0;
        for (const auto& [guest, table] : save->Guchies)
            for (const auto& [id, g] : table) n += g.catchedCount;
        return n;
    };
    const long long heard0 = heardSoFar();
    // Plain auto takes a copy, so these figures stay as they were while the fever adds to the
    // current ones.
    const auto stats0 = Yorrel::Scene::Main::Event::Popup::Fever::FeverStats::Current();
    Yorrel::Scene::Main::Reward::BuildFever(*engine::World::Get().Find("FeverLayer"));
    int touchableFrames = 0, frames = 0;
    // 300 frames, five seconds at 60 frames a second, which ends well inside the fever's fifteen.
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        // A balloon stays touchable at most until the next check, three frames on.
        bool any = false;
        for (BalloonController* b : BalloonManager::All()) {
            // A frame counts once however many balloons can be touched in it, so the sum compares
            // with the number of frames and not with the number of balloons.
            auto* r = b->GetObject().GetComponent<BalloonTapReceiver>();
            any = any || (r && r->AcceptsTouch());
        }
        touchableFrames += any;
        ++frames;
    }
    const auto& stats = Yorrel::Scene::Main::Event::Popup::Fever::FeverStats::Current();
    const int touched = stats.balloons - stats0.balloons;
    const long long price = stats.balloonMoney - stats0.balloonMoney;
    EXPECT_GT(touched, 5) << "at a hundred times the speed balloons rise within seconds";
    EXPECT_LT(touchableFrames, frames / 2);
    // Each one heard, priced on a bill and paid on leaving, like a tap.
    EXPECT_GE(heardSoFar() - heard0, touched);
    // Money from balloons is in one of two places: paid into the save by guests who have left, or
    // still on the bill of a seated guest. With 200 earned and 50 of it still on bills, the save
    // must have grown by at least 150 plus the tip. The check is "at least" because other income
    // may come in as well.
    long long billed = 0;
    if (GuestViewManager* m = GuestViewManager::Find())
        for (const auto& g : m->_guests)
            if (const Guest* guest = g.Get())
                if (const auto* seat = guest->GetGuestSeat()) billed += seat->Charge;
    const long long tip = stats.rewardMoney - stats0.rewardMoney;
    EXPECT_GT(tip, 0);
    EXPECT_GE(save->Money - money0 + billed, price + tip);
}

TEST_F(RewardSceneTest, AFeverLastsFifteenScaledSecondsEvenWithAPopupInTheWay) {
    LoadMain();
    // Opening the dialog stops the button's timers, and destroying it unanswered leaves them
    // stopped. The check at the end can then show that it is the fever's end that starts them
    // again.
    button->EnableButton();
    Find<engine::Button>("RewardBtn")->Click();
    Frames(1);
    button->Dialog()->Destroy();
    ASSERT_FALSE(button->IsActiveButton());
    Yorrel::Scene::Main::Reward::BuildFever(*engine::World::Get().Find("FeverLayer"));
    Seconds(5.0f);
    // A popup stops the scaled clock for ten seconds.
    engine::Time::SetTimeScale(0.0f);
    Seconds(10.0f);
    engine::Time::SetTimeScale(1.0f);
    // 5 s and 9.5 s make 14.5 scaled seconds, so the fever must still run although 24.5 s of
    // frames have passed. One second more gives 15.5 and takes it over the limit.
    Seconds(9.5f);
    ASSERT_NE(Fever(), nullptr) << "the popup's ten seconds do not count";
    EXPECT_TRUE(FeverManager::IsFeverBalloon);
    // Looked up while the fever runs and read after it has ended, so this overlay has to belong to
    // the scene and not to the fever. It must be left fully transparent.
    engine::Object* white = engine::World::Get().Find("OdenGaugeWhite");
    ASSERT_NE(white, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(Fever(), nullptr);
    EXPECT_FALSE(FeverManager::IsFeverBalloon);
    EXPECT_EQ(GameTimer::PlaySpeed(), 1.0f);
    EXPECT_TRUE(button->IsActiveButton()) << "the 300 s wait starts";
    EXPECT_EQ(white->GetComponent<engine::Graphic>()->color.a, 0.0f);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<FeverOdenGauge>(), nullptr);
}

// The fever flag and the play speed are static and do not go with the scene's objects. Unless
// leaving resets them, the reloaded stall would go on at a hundred times the speed.
TEST_F(RewardSceneTest, LeavingTheStallMidFeverLeavesNoFeverBehind) {
    LoadMain();
    Yorrel::Scene::Main::Reward::BuildFever(*engine::World::Get().Find("FeverLayer"));
    Seconds(1.0f);
    ASSERT_EQ(GameTimer::PlaySpeed(), 100.0f);
    engine::World::Get().LoadScene("Main", engine::LoadSceneMode::Single, true);
    Frames(2);
    EXPECT_FALSE(FeverManager::IsFeverBalloon);
    EXPECT_EQ(GameTimer::PlaySpeed(), 1.0f);
    EXPECT_EQ(Fever(), nullptr);
}

// The first two cases may be pressed. The next two have the right kind of name but fail on one
// condition each, not interactable or not active. The last two meet both conditions and must be
// left alone because of their names.
TEST_F(RewardSceneTest, TheFeverPressesOnlyActiveInteractableEntranceAndFarewellButtons) {
    LoadMain();
    engine::Object* conversation = engine::World::Get().Find("Conversation");
    ASSERT_NE(conversation, nullptr);
    struct Case {
        const char* view;
        bool active, interactable, pressed;
    };
    const std::vector<Case> cases{{"EnterEventLeft", true, true, true},
                                  {"ExitMessageEventRight", true, true, true},
                                  {"EnterEventCenter", true, false, false},
                                  {"ExitMessageEventCenter", false, true, false},
                                  {"AdviseEventLeft", true, true, false},
                                  {"ExitConversationEventRight", true, true, false}};
    // Sized in full before the listeners are added: they hold a reference to the vector and their
    // own index, and count into it later.
    std::vector<int> clicks(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        engine::Object& view =
            engine::Object::Create(std::string(cases[i].view) + "", conversation);
        // Stand-ins with the views' names, ahead of the real ones in the walk.
        view.SetSiblingIndex(0);
        engine::Object& b = engine::Object::Create("TapArea", &view);
        auto& button_ = b.AddComponent<engine::Button>();
        button_.interactable = cases[i].interactable;
        button_.AddListener([&clicks, i] { ++clicks[i]; });
        view.SetActive(cases[i].active);
    }
    Yorrel::Scene::Main::Reward::BuildFever(*engine::World::Get().Find("FeverLayer"));
    Frames(1);
    Fever()->TapConversations();
    // Asks for "at least once" and not for an exact count, as the fever has already run for a
    // frame before the direct call and may have pressed the same buttons then.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(clicks[i] > 0, cases[i].pressed) << cases[i].view;
}

// The end of a fever normally starts the button's wait again. With the button gone, the fever must
// still close and restore the speed, and the logged error has to name the missing object.
TEST_F(RewardSceneTest, AFeverWithoutTheRewardButtonEndsAndSaysSo) {
    LoadMain();
    button->GetObject().Destroy();
    Frames(1);
    Yorrel::Scene::Main::Reward::BuildFever(*engine::World::Get().Find("FeverLayer"));
    // 0.2 s beyond the fifteen seconds, so that the end does not hang on one frame of rounding.
    Seconds(15.2f);
    EXPECT_EQ(Fever(), nullptr);
    EXPECT_EQ(GameTimer::PlaySpeed(), 1.0f);
    EXPECT_NE(engine::Log::LastError().find("RewardBtn"), std::string::npos);
}

TEST_F(RewardSceneTest, TheMoneyRewardPaysTenTimesTheServedPriceAfterOneAndAHalfSeconds) {
    LoadMain();
    const int price = save->ServedFoodsPrice();
    ASSERT_GT(price, 0);
    int coins = 0;
    // The subscription is kept in a variable for the whole test so that the counter hears the
    // event whenever it comes.
    auto sub = FeverManager::OnFeverMoneyEvent().Subscribe([&coins] { ++coins; });
    const int money0 = save->Money;
    engine::Object& view = engine::Object::Create("FeverMoney");
    // The popup is put together by hand, with its Text child in place before the component is
    // added, because the amount is written into that text.
    engine::Object::Create("Text", &view).AddComponent<engine::Text>();
    auto& popup = view.AddComponent<FeverMoneyPopup>();
    Frames(1);
    EXPECT_EQ(popup.Money(), price * 10);
    EXPECT_NE(
        view.Find("Text")->GetComponent<engine::Text>()->text.find(std::to_string(price * 10)),
        std::string::npos);
    // 1.3 s stays short of the 1.5 s and a further 0.3 s goes past it. Nothing may be paid or
    // reported at the first check, and exactly one payment and one event at the second.
    Seconds(1.3f);
    EXPECT_EQ(save->Money, money0);
    EXPECT_EQ(coins, 0);
    Seconds(0.3f);
    EXPECT_EQ(save->Money, money0 + price * 10);
    EXPECT_EQ(coins, 1);
}

// The alpha is a triangle wave that repeats every 2: it rises by 0.7 per unit up to 1 and falls
// back to 0 at 2. So 1.5 gives 0.7 x 0.5 = 0.35, and 2.25 counts as 0.25 and gives 0.175.
TEST(FeverGaugeBlinkTest, TheOverlayRunsUpAndDownToSevenTenths) {
    struct Case {
        float kei, alpha;
    };
    for (Case c : {Case{0.0f, 0.0f},
                   {0.5f, 0.35f},
                   {1.0f, 0.7f},
                   {1.5f, 0.35f},
                   {2.0f, 0.0f},
                   {2.25f, 0.175f}})
        EXPECT_NEAR(FeverOdenGauge::BlinkAlpha(c.kei), c.alpha, 1e-5) << c.kei;
}

}  // namespace
