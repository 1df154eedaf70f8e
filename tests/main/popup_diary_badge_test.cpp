// The diary's unread badge on the main screen: what lights it, and when it follows.
#include "main/popup/dialy_controller.hpp"
#include "popup_fixture.hpp"

namespace popuptest {
namespace {

using Yorrel::Scene::Main::Event::Dialy::DialyController;

class DiaryBadgeTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The menu row's diary entry, as the stall's menu builds it.
        menuDiary = &engine::Object::Create("MenuDiary");
        menuDiary->size = {128, 128};
    }
    bool BadgeLit() const {
        engine::Object* badge = menuDiary->Find(DialyController::BADGE_NAME);
        EXPECT_NE(badge, nullptr);
        return badge && badge->ActiveSelf();
    }
    /// A complaint heard for the first time, as the tap records and reports it.
    void Hear(int guestId, int guchiId, bool diaryFlag) {
        save->Guchies[guestId].Add(guchiId, {1, false, !diaryFlag});
        PopupManager::OnGuchiPopup({guestId, "title", "detail", 0, 1});
    }
    engine::Object* menuDiary = nullptr;
};

TEST_F(DiaryBadgeTest, AComplaintWithADiaryEntryLightsTheBadgeWhenItsPopupIsShown) {
    BuildScreen();
    EXPECT_FALSE(BadgeLit()) << "nothing heard yet";

    GameTimer::GuchiDuration = 0.0f;
    Hear(3, 1, false);
    Frames(3);
    GameTimer::GuchiDuration = 2.0f;
    Frames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_FALSE(BadgeLit()) << "no diary entry, no badge";
    CloseAndFade();

    GameTimer::GuchiDuration = 0.0f;
    Hear(1, 1, true);
    Frames(3);
    EXPECT_FALSE(BadgeLit()) << "not at the tap";
    GameTimer::GuchiDuration = 2.0f;
    Frames(1);
    EXPECT_TRUE(BadgeLit());
}

TEST_F(DiaryBadgeTest, TheBadgeFollowsReadingOnlyWhenRefreshed) {
    save->Guchies[1].Add(1, {1, true, false});
    save->Guchies[1].Add(2, {1, true, true});
    save->Guchies[2].Add(1, {1, false, false});
    BuildScreen();
    EXPECT_TRUE(BadgeLit()) << "lit at the start with unread entries";

    save->Guchies[1].Set(1, {1, true, true});
    DialyController::UpdateDiaryNewBadge();
    EXPECT_TRUE(BadgeLit()) << "one entry is still unread";

    save->Guchies[2].Set(1, {1, false, true});  // the last one read on the diary page
    Frames(5);
    EXPECT_TRUE(BadgeLit()) << "the page is still open";
    DialyController::UpdateDiaryNewBadge();  // the page closes
    EXPECT_FALSE(BadgeLit());
    EXPECT_TRUE(DialyController::IsReadOnDiary());
}

}  // namespace
}  // namespace popuptest
