// The guest book's replay of a farewell conversation: picture, pages, end; the clock runs.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/ui/graphic.hpp"
#include "guest_stall_fixture.hpp"
#include "localize/localize_manager.hpp"
#include "main/event/guest_event_reproduction.hpp"

using namespace stalltest;
using Yorrel::Json::Entity::PopLevel;
using Yorrel::Scene::Main::Event::Guest::GuestEventReproduction;

namespace {

// Builds the replay alone under a canvas, without the stall's event views or their queue, so a
// test starts a conversation by calling the replay directly. The helpers reach its parts by path
// and expect each one to exist, as they do not check what Find returns.
class ReplayTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        // Character 2 at mood 3, the mood of its conversation's first line.
        const fs::path extra =
            StallAssetRoot().parent_path() / ("oden_replay_assets_" + std::to_string(::getpid()));
        // The process id in the folder name keeps test processes that run side by side from
        // writing the same picture.
        fs::create_directories(extra / "Common/Textures/chara");
        // Four bytes a pixel, so 80 bytes a row. The height of 300 is what the size and position
        // checks in the test rely on.
        std::vector<uint8_t> px(20 * 300 * 4, 180);
        engine::WritePng((extra / "Common/Textures/chara/ch1_02_03.png").string(), 20, 300,
                         px.data(), 20 * 4);
        engine::Resources::SetRoots({StallAssetRoot(), extra});
        Halvo::Localize::LocalizeManager::SetLanguage(Yorrel::Json::Entity::Language::En);
        engine::World::BuildScope scope;
        canvas = &engine::Object::Create("Book");
        canvas->size = {720, 1280};
        replay = &Yorrel::Scene::Main::Event::Guest::BuildGuestEventReproduction(*canvas);
    }
    engine::Object& Part(const char* path) { return *replay->GetObject().Find(path); }
    std::string Said(const char* window) {
        return Part(window).Find("Text")->GetComponent<engine::Text>()->text;
    }
    float Alpha(engine::Object& o) { return o.GetComponent<engine::CanvasGroup>()->alpha; }
    void Tap() {
        engine::Input::InjectTap(Part("TapArea").WorldPosition());
        Frames(1);
    }

    engine::Object* canvas = nullptr;
    GuestEventReproduction* replay = nullptr;
};

TEST_F(ReplayTest, TurnsThroughTheLinesAndFadesAwayWithoutStoppingTheClock) {
    Frames(1);
    SilenceAll();
    replay->StartExitEvent(2, 2, PopLevel::LV1);
    engine::Object& view = replay->GetObject();
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_TRUE(Played(SoundManager::SE::Select));
    EXPECT_EQ(Said("GuestWindow"), "talk 202/0 en");
    engine::Object& guest = Part("Guest");
    EXPECT_EQ(guest.size.y, 300.0f) << "the first line's mood picture, at its own size";
    EXPECT_FLOAT_EQ(guest.position.x, 8.4f);
    // Gives -34: the lower edge at -34 - 150 = -184 is then the same as that of a 368 high picture
    // centred on 0.
    EXPECT_FLOAT_EQ(guest.position.y, (-368.0f + 300.0f) * 0.5f);
    Frames(42);
    EXPECT_EQ(Alpha(view), 1.0f);
    EXPECT_EQ(Alpha(Part("GuestWindow")), 1.0f);
    EXPECT_EQ(Alpha(Part("OyajiWindow")), 0.0f);

    Tap();
    Frames(42);
    EXPECT_EQ(Said("OyajiWindow"), "talk 202/1 en");
    EXPECT_EQ(Alpha(Part("GuestWindow")), 0.0f);
    EXPECT_EQ(Alpha(Part("OyajiWindow")), 1.0f);
    Tap();
    EXPECT_EQ(Said("GuestWindow"), "talk 202/2 en");
    // The conversation on the stall sets the scale to 0 while it is shown; the replay must leave
    // it alone.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Tap();
    // The end is flagged at the tap itself, while the view stays active until its fade-out is
    // over.
    EXPECT_TRUE(replay->IsExitStart());
    Frames(42);
    EXPECT_FALSE(view.ActiveSelf()) << "faded out, then put away";
    // Drops the sounds recorded so far, otherwise the Select of an earlier page would fail the
    // check below.
    SilenceAll();
    replay->NextPageExitEvent();
    EXPECT_FALSE(Played(SoundManager::SE::Select)) << "a finished replay takes no more pages";
}

}  // namespace
