/*
 * Tests house ads at two levels. The rule tests call DecideHouseAd with their own store, draw and
 * time, and check both the answer and what it leaves in the store. The scene tests load the
 * house-ad scene over a simulated network and run frames until it shows an ad, falls back to a
 * local banner or closes. There the shared store and the scripted random draws decide the path, so
 * they are set before the frames run.
 */
#include "services/house_ad_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene_holder.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/remote_config.hpp"
#include "services/simulated_ad_network.hpp"
#include "support/app_fixture.hpp"

using Halvo::Ads::DecideHouseAd;
using Halvo::Ads::HouseAdManager;
using Halvo::Ads::HouseAdPrefDef;
using Halvo::Ads::RemoteConfig;

TEST(HouseAdRuleTest, TheChanceIsADrawUpToTheRate) {
    RemoteConfig config;  // rate 50
    // The rate itself still counts as a hit: 50 shows and 51 does not. A refused draw leaves the
    // count at 0. Each draw has a new store, so the count comes from that one call.
    for (auto [draw, shown] : {std::pair{1, true}, {50, true}, {51, false}, {99, false}}) {
        engine::KvStore store(":memory:");
        EXPECT_EQ(DecideHouseAd(store, config, draw, 1'000'000), shown) << draw;
        EXPECT_EQ(store.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), shown ? 1 : 0) << draw;
    }
    // An empty value is a successful fetch, not an error, and replaces the default of 50. At rate
    // 0 even the lowest draw used here, 1, is refused.
    ASSERT_EQ(config.FetchText(R"({"AD_HOUSE_SHOW_RATE": ""})"),
              RemoteConfig::FetchStatus::Success);
    engine::KvStore store(":memory:");
    EXPECT_FALSE(DecideHouseAd(store, config, 1, 1'000'000)) << "an empty rate reads as 0";
}

TEST(HouseAdRuleTest, AWindowOf6000SecondsAllows200AndANewOneStartsAt6001) {
    RemoteConfig config;  // 100 minutes, 200 showings
    engine::KvStore store(":memory:");
    const int64_t start = 63'900'000'000;
    // Nothing is stored yet, so this showing opens the window: its own time becomes the start and
    // the count becomes 1.
    ASSERT_TRUE(DecideHouseAd(store, config, 1, start));
    EXPECT_EQ(store.GetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME), std::to_string(start));
    EXPECT_EQ(store.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 1);
    // The first showing has already been counted, so the loop runs from 2 to 200. These showings
    // raise the count but do not move the start of the window.
    for (int i = 2; i <= 200; ++i) ASSERT_TRUE(DecideHouseAd(store, config, 1, start + 10)) << i;
    EXPECT_EQ(store.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 200);
    EXPECT_FALSE(DecideHouseAd(store, config, 1, start + 100)) << "the limit is reached";
    // The window is 100 minutes of 60 seconds and its last second belongs to it: at 6000 the full
    // count still blocks. At 6001 a new window starts with that showing as its first.
    EXPECT_FALSE(DecideHouseAd(store, config, 1, start + 6000)) << "still the old window";
    EXPECT_TRUE(DecideHouseAd(store, config, 1, start + 6001));
    EXPECT_EQ(store.GetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME), std::to_string(start + 6001));
    EXPECT_EQ(store.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 1);
}

TEST(HouseAdRuleTest, AnUnreadableWindowStartCountsAsZero) {
    RemoteConfig config;
    // The last text is a number too large for 64 bits. A start of 0 lies far more than 6000
    // seconds before the time given, so the window is over and the full count of 200 is replaced
    // by 1.
    for (const char* text : {"", "12abc", "not a number", "99999999999999999999999"}) {
        engine::KvStore store(":memory:");
        store.SetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME, text);
        store.SetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT, 200);
        EXPECT_TRUE(DecideHouseAd(store, config, 1, 63'900'000'000)) << text;
        EXPECT_EQ(store.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 1) << text;
    }
}

namespace {
// Reports a connection at all times, so the scene does not depend on the machine's network.
struct Reachable : Halvo::Ads::NetworkReachability {
    bool IsReachable() const override { return true; }
};
// Keeps the links instead of opening them, and reports success so that the caller goes on as after
// a real opening.
struct Links : Halvo::Ads::LinkOpener {
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class HouseAdSceneTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartServices();
        ads = &engine::Object::Create("Ads").AddComponent<Yorrel::Ads::ApplovinMaxController>();
        Halvo::Ads::RegisterHouseAdScene();
    }
    /// The ads started on a simulated network that answers at once.
    void StartAds(int fillRate) {
        // A fill rate of 100 gives an ad for every load and 0 gives none. With both delays at zero
        // the answers come within the next frames instead of after simulated seconds.
        Halvo::Ads::SimulatedAdSettings s;
        s.fillRate = fillRate;
        s.initDelay = 0;
        s.loadDelay = 0;
        auto owned = std::make_unique<Halvo::Ads::SimulatedAdNetwork>(s);
        network = owned.get();
        ads->SetNetwork(std::move(owned));
        ads->Init();
    }
    /// One title visit's house-ad scene, with the test's network reachability and links.
    HouseAdManager* Visit() {
        engine::World::Get().LoadScene(Yorrel::SceneNames::HouseAd, engine::LoadSceneMode::Additive,
                                       true);
        auto* m = engine::World::Get().FindObjectOfType<HouseAdManager>();
        if (m) {
            // The replacements go in after the scene has loaded but before the test runs its
            // frames. If no manager is found the result is null, which the callers check first.
            m->reachability = std::make_shared<Reachable>();
            m->linkOpener = links;
        }
        return m;
    }
    static bool SceneLoaded() {
        return engine::World::Get().GetScene(Yorrel::SceneNames::HouseAd) != nullptr;
    }
    static bool Shown(const char* name) { return engine::World::Get().Find(name) != nullptr; }

    Yorrel::Ads::ApplovinMaxController* ads = nullptr;
    Halvo::Ads::SimulatedAdNetwork* network = nullptr;
    std::shared_ptr<Links> links = std::make_shared<Links>();
};
}  // namespace

TEST_F(HouseAdSceneTest, TheFirstVisitShowsNothingAndMarksTheInstallation) {
    StartAds(100);
    ASSERT_NE(Visit(), nullptr);
    // HOUSEAD_INIT is not set yet, so this visit only sets it and the scene closes itself. The ads
    // are ready here, which shows that the first visit is the reason nothing appears.
    Frames(3);
    EXPECT_FALSE(SceneLoaded());
    EXPECT_FALSE(Shown("HouseAdDialog"));
    EXPECT_EQ(engine::KvStore::Shared().GetInt(HouseAdPrefDef::HOUSEAD_INIT), 1);
    EXPECT_EQ(ads->HouseAdsShown(), 0);
}

TEST_F(HouseAdSceneTest, WaitsForTheAdNetworkThenShowsTheMediumRectangle) {
    // Marks the installation as visited before; otherwise the scene would close as on a first
    // visit.
    engine::KvStore::Shared().SetInt(HouseAdPrefDef::HOUSEAD_INIT, 1);
    HouseAdManager* m = Visit();
    ASSERT_NE(m, nullptr);
    Frames(3);
    EXPECT_TRUE(SceneLoaded()) << "the ads have not started yet";
    EXPECT_FALSE(m->_isLoadRequested);
    StartAds(100);
    // The first draw is the interstitial countdown's, as the network comes up.
    engine::Random::Shared().Script({5, 50});
    Frames(4);
    EXPECT_TRUE(Shown("HouseAdDialog"));
    EXPECT_TRUE(Shown("AdMRec"));
    EXPECT_FALSE(Shown("HouseAdLocalBanner"));
    EXPECT_EQ(ads->HouseAdsShown(), 1);
    // Callbacks for another unit change nothing.
    m->HandleAdFailedToLoad("someone-else", 204);
    EXPECT_FALSE(Shown("HouseAdLocalBanner"));
    // Closing must take down the network's rectangle as well as the scene, since the rectangle is
    // shown by the ads controller.
    engine::World::Get().Find("HouseAdCloseButton")->GetComponent<engine::Button>()->Click();
    Frames(2);
    EXPECT_FALSE(SceneLoaded());
    EXPECT_FALSE(Shown("AdMRec"));
}

TEST_F(HouseAdSceneTest, WithoutAnAdTheLocalBannerLinksToTheMakersStore) {
    engine::KvStore::Shared().SetInt(HouseAdPrefDef::HOUSEAD_INIT, 1);
    StartAds(0);
    // The draw of 1 passes the rate, so the missing ad is the one reason for falling back to the
    // local banner.
    engine::Random::Shared().Script({5, 1});
    ASSERT_NE(Visit(), nullptr);
    Frames(4);
    ASSERT_TRUE(Shown("HouseAdLocalBanner"));
    EXPECT_FALSE(Shown("AdMRec"));
    engine::World::Get().Find("HouseAdLocalBanner")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(links->opened,
              std::vector<std::string>{"https://links.oden-stall.jp/0/halvo_store_url_android"});
}

TEST_F(HouseAdSceneTest, ADrawAboveTheRateClosesTheSceneAtOnce) {
    engine::KvStore::Shared().SetInt(HouseAdPrefDef::HOUSEAD_INIT, 1);
    StartAds(100);
    // 51 is one above the default rate. An ad could be had at fill rate 100, so the refusal comes
    // from the draw alone, and the scene goes without showing its dialog.
    engine::Random::Shared().Script({5, 51});
    ASSERT_NE(Visit(), nullptr);
    Frames(4);
    EXPECT_FALSE(SceneLoaded());
    EXPECT_FALSE(Shown("HouseAdDialog"));
}
