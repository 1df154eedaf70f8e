#pragma once
// A headless stall for the guest and balloon tests: the stall master data, the guest area
// and the balloon layer on a 720×1280 canvas, a seeded generator, counted coins and
// effect channels that can be asked what played.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/png.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_layer_builder.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/clock/game_timer.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/guest/guest.hpp"
#include "main/guest/guest_area_builder.hpp"
#include "main/guest/guest_exiter.hpp"
#include "main/guest/guest_status_controller.hpp"
#include "main/guest/guest_view_manager.hpp"
#include "main/popup/popup_manager.hpp"
#include "popup_reports.hpp"
#include "save/save_manager.hpp"
#include "support/stall_fixture.hpp"

namespace stalltest {

namespace fs = std::filesystem;
using Yorrel::SoundManager;
using Yorrel::SaveData::SaveManager;
using Yorrel::SaveData::Entity::GuestSeat;
using Yorrel::Scene::Main::GameTimer;
using Yorrel::Scene::Main::Balloon::BalloonController;
using Yorrel::Scene::Main::Balloon::BalloonManager;
using Yorrel::Scene::Main::Balloon::BalloonTapReceiver;
using Yorrel::Scene::Main::Event::Guest::GuestEventManager;
using Yorrel::Scene::Main::Event::Popup::PopupManager;
using Yorrel::Scene::Main::Guest::Guest;
using Yorrel::Scene::Main::Guest::GuestExiter;
using Yorrel::Scene::Main::Guest::GuestStatus;
using Yorrel::Scene::Main::Guest::GuestViewManager;

/// Stall master data (tests/main/fixtures/stall.json) as both scenarios, with standing
/// pictures of height 400 for character 1 and 368 for character 2 at level 1; every other
/// picture is missing.
inline fs::path StallAssetRoot() {
    static const fs::path root = [] {
        const fs::path r =
            fs::temp_directory_path() / ("oden_stall_assets_" + std::to_string(::getpid()));
        fs::create_directories(r / "Common/Data");
        fs::create_directories(r / "Common/Textures/chara");
        const fs::path src = fs::path(ODEN_SOURCE_DIR) / "tests/main/fixtures/stall.json";
        fs::copy_file(src, r / "Common/Data/masterData.json", fs::copy_options::overwrite_existing);
        fs::copy_file(src, r / "Common/Data/additionalData_1.json",
                      fs::copy_options::overwrite_existing);
        auto picture = [&](const char* name, int h) {
            std::vector<uint8_t> px(static_cast<size_t>(20 * h * 4), 200);
            engine::WritePng((r / "Common/Textures/chara" / name).string(), 20, h, px.data(),
                             20 * 4);
        };
        picture("ch1_01_01.png", 400);
        picture("ch1_02_01.png", 368);
        return r;
    }();
    return root;
}

class StallTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        StallGameTest::SetUp();
        engine::Resources::SetRoots({StallAssetRoot()});
        StartServices();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        ASSERT_EQ(Yorrel::Json::JsonManager::Instance()->Characters().size(), 4u)
            << "stall master data loaded";
        PopupManager::ResetState();
        GuestEventManager::ResetState();
        // The guests' own tests look past the speech windows (the event tests show them).
        GuestEventManager::SkipEvents = true;
        coinFlights = GuestExiter::OnFlyCoin().Subscribe([this] { ++coins; });
        engine::Random::Shared().ClearScript();
        engine::Random::Shared().Seed(20261201);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->ClipSes.assign(static_cast<size_t>(SoundManager::SE::Count),
                                  engine::AudioClip::Fake("se", 5.0));
        }
        save->ServedFoodIds = {1};
        save->ServedFoodsAvailableTime = 7200.0f;
        GameTimer::GuchiDuration = 10.0f;
    }
    void TearDown() override {
        coinFlights.Dispose();
        GuestEventManager::SkipEvents = false;
        engine::Random::Shared().ClearScript();
        StallGameTest::TearDown();
    }

    /// Builds the guest area and the balloon layer and runs the first frame (scene start).
    void BuildStall() {
        {
            engine::World::BuildScope scope;
            canvas = &engine::Object::Create("Canvas");
            canvas->size = {720, 1280};
            Yorrel::Scene::Main::Guest::BuildGuestArea(*canvas);
            layer = &Yorrel::Scene::Main::Balloon::BuildBalloonLayer(*canvas);
        }
        Frames(1);
        manager = GuestViewManager::Find();
        ASSERT_NE(manager, nullptr);
    }

    Guest& Slot(int seat) { return *manager->_guests[static_cast<size_t>(seat)].Get(); }
    GuestSeat& SeatOf(int seat) { return *Slot(seat).GetGuestSeat(); }
    GuestStatus Status(int seat) { return Slot(seat).StatusController()->GetStatus(); }

    /// Seats a character already met, as a restored guest (ACTIVE at once).
    GuestSeat& Seat(int seat, int guestId, int energy = 10) {
        if (!save->Guests.Contains(guestId)) save->Guests.Add(guestId, {});
        if (!save->Guchies.Contains(guestId)) save->Guchies.Add(guestId, {});
        save->SeatGuestIds[static_cast<size_t>(seat)] = guestId;
        GuestSeat s(guestId);
        s.Energy = energy;
        Slot(seat).Init(s, -1, false);
        manager->UpdateEmptySeat();
        return SeatOf(seat);
    }

    /// Marks every free seat as taken by nobody in particular, so no guest arrives.
    void BlockArrivals() {
        for (int& id : save->SeatGuestIds)
            if (id == -1) id = kNobody;
        manager->UpdateEmptySeat();
    }
    static constexpr int kNobody = 99;

    /// One game-clock tick.
    void Tick(float dt) { GameTimer::DeltaTime().SetValueAndForceNotify(dt); }
    /// A return after `away` seconds, published as the game clock does.
    void CatchUp(float away) {
        GameTimer::DeltaTime().SetValue(0.0f);  // the frame before the return
        const float pot = save->ServedFoodsAvailableTime;
        GameTimer::ComeBackDeltaTime().SetValueAndForceNotify(pot > away ? away : pot);
        GameTimer::DeltaTime().SetValueAndForceNotify(GameTimer::DeltaTime().Value() + away);
    }

    /// A balloon of that character's complaint launched from above seat 1.
    BalloonController& Launch(int guestId, int guchiId, int price = 0) {
        BalloonController* c = BalloonManager::GenerateBalloon(
            {0, 200}, guestId, guchiId, price > 0 ? -1 : 40, price, 0.0f, false);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static void Touch(BalloonController& b) {
        b.GetObject().GetComponent<BalloonTapReceiver>()->TouchBalloon();
    }

    static bool Played(SoundManager::SE se) {
        auto* ch = SoundManager::Instance()->GetSEAudioSource(se);
        return ch && ch->IsPlaying();
    }
    static void SilenceAll() {
        for (int i = 0; i < static_cast<int>(SoundManager::SE::Count); ++i)
            if (auto* ch =
                    SoundManager::Instance()->GetSEAudioSource(static_cast<SoundManager::SE>(i)))
                ch->Stop();
    }
    static int Balloons() { return BalloonManager::GetAllBalloonCount(); }

    SaveManager* save = nullptr;
    engine::Object* canvas = nullptr;
    engine::Object* layer = nullptr;
    GuestViewManager* manager = nullptr;
    int coins = 0;
    engine::Subscription coinFlights;
    /// The discoveries reported during the test.
    popuptest::PopupReports announced;
};

}  // namespace stalltest
