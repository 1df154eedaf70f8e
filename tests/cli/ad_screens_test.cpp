// The ads as the player sees them, drawn through SDL (offscreen): the banner over the
// stall, an interstitial, a rewarded video and the house-ad dialog both ways. The pictures
// go to $ODEN_AD_SCREENSHOTS when set (for looking at them), else to a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/scene_holder.hpp"
#include "cli/headless_game.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/png.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/house_ad_manager.hpp"
#include "services/remote_config.hpp"
#include "support/env_override.hpp"

namespace {
namespace fs = std::filesystem;
using Yorrel::Ads::AdServiceSetup;
using Yorrel::Ads::ApplovinMaxController;
using Yorrel::Cli::HeadlessGame;

// Takes the test machine's own network out of the house-ad decision.
struct AlwaysReachable : Halvo::Ads::NetworkReachability {
    bool IsReachable() const override { return true; }
};

// Runs the real game offscreen on simulated ads, with time moved on by stepping frames. SetUp
// replaces process-wide state (store, asset roots, clock) and OpenStall changes the shared ad
// setup before it builds the game. TearDown destroys the game first, while the store it uses still
// exists, and then puts back the setup and the clock.
class AdScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        engine::Resources::SetRoots({fs::path(ODEN_BINARY_DIR) / "assets/Resources",
                                     fs::path(ODEN_SOURCE_DIR) / "assets/Resources"});
        engine::DeviceClock::Set(639'036'000'000'000'000LL);
        // A copy, since OpenStall edits the shared setup in place.
        _setup = AdServiceSetup::Current();
        if (const char* d = std::getenv("ODEN_AD_SCREENSHOTS"); d && *d)
            dir = d;
        else
            dir = fs::temp_directory_path() / ("oden_ad_screens_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        game.reset();
        AdServiceSetup::Current() = _setup;
        // Replaces the show rate the house-ad test fetched, which would otherwise stay in the
        // shared config.
        Halvo::Ads::RemoteConfig::Shared().FetchText("{}");
        engine::DeviceClock::UseRealClock();
        engine::KvStore::SetShared(nullptr);
        if (!std::getenv("ODEN_AD_SCREENSHOTS")) fs::remove_all(dir);
    }
    /// The stall, drawn, on a simulated network with the given fill rate; help closed.
    ApplovinMaxController* OpenStall(int fillRate) {
        Halvo::Ads::SimulatedAdSettings s;
        s.fillRate = fillRate;
        s.initDelay = 0.1;
        s.loadDelay = 0.3;
        // The setup must be complete before the game is built below.
        AdServiceSetup::Current().fetchRemoteConfig = false;
        AdServiceSetup::Current().networkSettings = s;
        game = std::make_unique<HeadlessGame>();
        game->SetDrawing(true);
        if (!game->Open(0)) return nullptr;
        Run(1.0);
        Click("HelpCloseButton");
        Run(1.5);
        auto* ads = ApplovinMaxController::Instance();
        if (ads) ads->Init();
        // Longer than the 0.1 s start and the 0.3 s load together, so the ads have loaded or
        // failed by the return.
        Run(1.0);
        return ads;
    }
    void Run(double seconds) {
        // Steps whole frames until the time is covered, so the last one may run slightly past it.
        for (double t = 0; t < seconds; t += HeadlessGame::kFrame) game->Step();
    }
    static bool Click(const char* name) {
        engine::Object* o = engine::World::Get().Find(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        // Presses the button directly, without a pointer. The result tells whether such a button
        // exists, so tests also use it to check for one.
        if (b) b->Click();
        return b != nullptr;
    }
    /// Draws the next frame into dir/name and gives back its pixel at (x, y) from the top left.
    uint32_t Capture(const std::string& name, int x, int y) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(game->StepAndCapture(path)) << path;
        const engine::PngImage png = engine::ReadPng(path);
        // A point outside the picture gives 0, which is also the value of a black pixel.
        if (png.width <= x || png.height <= y) return 0;
        // Rows follow each other from the top, four bytes a pixel: in a picture 720 wide, (360,
        // 1270) starts at byte (1270 * 720 + 360) * 4.
        const uint8_t* p = &png.rgba[(static_cast<size_t>(y) * png.width + x) * 4];
        // Packed as 0xRRGGBB with alpha left out, so 255, 128, 0 becomes 0xFF8000.
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }

    std::unique_ptr<HeadlessGame> game;
    fs::path dir;
    // As members these are set before SetUp runs and last beyond TearDown, so SDL finds them
    // whenever the game opens it.
    testsupport::EnvOverride video{"SDL_VIDEODRIVER", "offscreen"},
        audio{"SDL_AUDIODRIVER", "dummy"};

private:
    AdServiceSetup _setup;
};
}  // namespace

TEST_F(AdScreensTest, BannerInterstitialAndRewardedVideoOverTheStall) {
    ApplovinMaxController* ads = OpenStall(100);
    ASSERT_NE(ads, nullptr);
    const uint32_t before = Capture("stall.png", 360, 1270);
    ads->ShowBanner();
    Run(0.5);
    const uint32_t banner = Capture("banner.png", 360, 1270);
    EXPECT_NE(banner, before) << "the strip covers the bottom of the stall";

    // A call need not show an ad, so it is repeated up to ten times and stops at the first one
    // shown.
    for (int i = 0; i < 10 && ads->InterstitialsShown() == 0; ++i) ads->ShowInterstitial();
    ASSERT_EQ(ads->InterstitialsShown(), 1);
    Run(1.0);
    EXPECT_FALSE(Click("InterstitialCloseButton")) << "no close button for the first seconds";
    // Brings the ad to about 3.5 s on screen, by which time the close button must be there.
    Run(2.5);
    Capture("interstitial.png", 360, 640);
    EXPECT_TRUE(Click("InterstitialCloseButton"));
    Run(0.5);
    EXPECT_EQ(engine::World::Get().Find("AdInterstitial"), nullptr);

    ASSERT_TRUE(ads->IsRewardVideoLoaded());
    ads->ShowRewardedVideo();
    Run(2.0);
    Capture("rewarded.png", 360, 640);
    EXPECT_TRUE(Click("RewardedCloseButton"));
    Run(0.5);
    // Closed after about two seconds, the video counts as finished but earns no reward.
    EXPECT_TRUE(ads->IsRewardFinished());
    EXPECT_FALSE(ads->IsRewarded());
}

TEST_F(AdScreensTest, HouseAdDialogWithTheAdAndWithTheLocalBanner) {
    // With fill rate 100 the network supplies the dialog's ad; with 0 it has none and the local
    // banner must stand in.
    for (int fill : {100, 0}) {
        ApplovinMaxController* ads = OpenStall(fill);
        ASSERT_NE(ads, nullptr);
        // The flag and the show rate have to be in place before the title scene loads, as the
        // dialog is expected on this visit.
        engine::KvStore::Shared().SetInt(Halvo::Ads::HouseAdPrefDef::HOUSEAD_INIT, 1);
        Halvo::Ads::RemoteConfig::Shared().FetchText(R"({"AD_HOUSE_SHOW_RATE": 100})");
        engine::World::Get().LoadScene(Yorrel::SceneNames::Title, engine::LoadSceneMode::Single,
                                       true);
        Halvo::Ads::HouseAdManager* house = nullptr;
        // The manager may take some frames to appear; the reachability is swapped as soon as it
        // does, ahead of the two seconds in which the dialog opens.
        for (int i = 0; i < 20 && !house; ++i) {
            game->Step();
            house = engine::World::Get().FindObjectOfType<Halvo::Ads::HouseAdManager>();
        }
        ASSERT_NE(house, nullptr);
        house->reachability = std::make_shared<AlwaysReachable>();
        Run(2.0);
        ASSERT_TRUE(Halvo::Ads::HouseAdManager::IsDialogOpen()) << fill;
        EXPECT_EQ(engine::World::Get().Find("AdMRec") != nullptr, fill == 100);
        EXPECT_EQ(engine::World::Get().Find("HouseAdLocalBanner") != nullptr, fill == 0);
        Capture(fill ? "house_ad_mrec.png" : "house_ad_local_banner.png", 360, 640);
        // Assigning a new game in OpenStall would construct it before the old one is destroyed, so
        // the old one is ended here to keep two from living at once.
        game.reset();
    }
}
