// The guest book: grid, details, complaint lists and view, the replay and the back key.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "guest_book_fixture.hpp"
#include "main/event/guest_event_reproduction.hpp"
#include "scenes/ending/ending_scene.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "scenes/guest/guchi_node_controller.hpp"
#include "ui/digits_container_controller.hpp"
#include "ui/pages/menu_row.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

using namespace engine;
using Yorrel::SoundManager;
using Yorrel::Scene::Guest::GuchiNodeController;
using Yorrel::Scene::Guest::GuestButtonController;

namespace {

// Shortcuts for looking at buttons and rows. They go through the controllers stored by Open, so
// the page has to be open first.
class GuestBookPageTest : public guestbook_test::GuestBookTest {
protected:
    GuestButtonController* ButtonOf(int id) const { return grid->ButtonOf(id); }
    // An empty reference counts as not shown, so a check for a hidden badge also passes when there
    // is no badge.
    static bool Shown(const Ref<Object>& o) { return o.Get() && o->ActiveSelf(); }
    GuchiNodeController* Node(int weight, int guchiId) const {
        // Null when the list has no row for the complaint. NodeOf finds locked rows too, but those
        // carry a GuestLockNodeController instead.
        Object* o = List(weight)->NodeOf(guchiId);
        return o ? o->GetComponent<GuchiNodeController>() : nullptr;
    }
    /// Opens guest 1's details on the tab of normal complaints, with 1 and 2 heard.
    void OpenNormalComplaintsOfGuest1() {
        // The 60 puts the guest at level 2, which the picture checks of several tests rely on.
        Meet(1, {60, true, false, false});
        // The 4 is what the row's counter shows, and the complaint is still unread, so its row has
        // the new badge.
        Hear(1, 1, {4, false, true});
        Hear(1, 2, {9, false, false});
        OpenDetail(1);
        // Tab 3 is weight 1, so the rows are in List(1).
        SwitchTo(3);
        Frames(1);
    }
};

TEST_F(GuestBookPageTest, GridHoldsTheCastInListOrderOnAsManyPagesAsNeeded) {
    struct Case {
        int characters, pages, onLastPage;
    };
    // A page holds six buttons: 7 guests need a second page with one button, and 13 need 6 + 6 +
    // 1. With no guests there is no page object at all.
    for (const Case c :
         {Case{0, 0, 0}, Case{1, 1, 1}, Case{6, 1, 6}, Case{7, 2, 1}, Case{13, 3, 1}}) {
        SCOPED_TRACE(c.characters);
        LoadData([&](nlohmann::json& data) {
            // Has to be a copy, as the array it comes from is emptied on the next line.
            const nlohmann::json pattern = data["character"][0];
            data["character"] = nlohmann::json::array();
            for (int id = 1; id <= c.characters; ++id) {
                nlohmann::json ch = pattern;
                ch["id"] = id;
                ch["list_order_no"] = 100 - id;  // listed from the last id down
                data["character"].push_back(ch);
            }
            // Each of the cast with the first guest's complaints, so the data stays whole.
            nlohmann::json guchi = data["guchi"][0];
            // Cuts the links from complaints to other guests, who may be absent from a cast this
            // small.
            for (auto& g : guchi["guchi"]) g["pop_character_id"] = -1;
            data["guchi"] = nlohmann::json::array();
            for (int id = 1; id <= c.characters; ++id) {
                guchi["id"] = id;
                data["guchi"].push_back(guchi);
            }
            data["exit_event"] = nlohmann::json::array();
        });
        Open();
        auto* snap = grid->_scroll.Get();
        EXPECT_EQ(snap->Scroll()->content->ChildCount(), c.pages);
        EXPECT_EQ(snap->HorizontalPages, std::max(1, c.pages))
            << "an empty book still has its one page";
        if (c.pages > 0) {
            Object* content = snap->Scroll()->content.Get();
            EXPECT_EQ(content->Child(c.pages - 1)->ChildCount(), c.onLastPage);
            // Seven guests get the order numbers 99 down to 93, so guest 7 has the lowest and
            // stands first.
            EXPECT_EQ(content->Child(0)->Child(0)->Name(), Name("GuestButton", c.characters));
        }
        // The frame lets the destruction finish, so that the next round does not find objects of
        // this page by the same names.
        layer->Destroy();
        Frames(1);
    }
}

TEST_F(GuestBookPageTest, ListOrderDecidesWhateverTheOrderInTheData) {
    Open();  // the fixture lists ids 2, 1, 3 with list numbers 2, 1, 3
    // No edited data is loaded here, so the order of the fixture file itself is tested.
    Object* first = grid->_scroll->Scroll()->content->Child(0);
    ASSERT_EQ(first->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(first->Child(i)->Name(), Name("GuestButton", i + 1));
}

TEST_F(GuestBookPageTest, MetGuestsShowLevelAndBadgesAndOnlyTheyReact) {
    // 150 gives level 3 and 49 is still level 1, which the gauge heights 33 and 31 below confirm.
    Meet(1, {150, false, true, false});
    Meet(2, {49, true, false, false});
    // Serves both to open the page and to tap a guest who has no save record.
    OpenDetail(3);  // not met: the tap does nothing
    EXPECT_FALSE(detail->IsShown());

    GuestButtonController* one = ButtonOf(1);
    EXPECT_EQ(PictureHeight(one->levelGauge.Get()), 33)
        << "level 3 gauge, in the language's folder";
    // 100 + 10 for guest 1 + 3 for the level.
    EXPECT_EQ(PictureHeight(one->guestImage.Get()), 113) << "background picture of level 3";
    EXPECT_TRUE(Shown(one->newBadge));
    EXPECT_TRUE(Shown(one->completeBadge));
    GuestButtonController* two = ButtonOf(2);
    EXPECT_EQ(PictureHeight(two->levelGauge.Get()), 31);
    EXPECT_FALSE(Shown(two->newBadge));
    EXPECT_FALSE(Shown(two->completeBadge));
    GuestButtonController* three = ButtonOf(3);
    // The button of a guest not met is disabled, which is why the tap above opened nothing.
    EXPECT_FALSE(three->_button->interactable);
    EXPECT_FALSE(three->guestImage->GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(three->unknownMark));
}

TEST_F(GuestBookPageTest, TappingAMetGuestStoresItReadWithTheOtherFieldsAsTheyWere) {
    Meet(1, {77, false, true, true});
    Meet(2, {12, false, false, false});
    OpenDetail(1);
    // Compares the whole record, so a handler that wrote a fresh one with only the read flag set
    // would fail here.
    EXPECT_EQ(*save->Guests.Find(1), (Guest{77, true, true, true}));
    // Guest 2 was unread as well and has to stay so: only the tapped guest is marked.
    EXPECT_EQ(*save->Guests.Find(2), (Guest{12, false, false, false}));
    EXPECT_FALSE(Shown(ButtonOf(1)->newBadge));
    ASSERT_TRUE(detail->IsShown());
    EXPECT_EQ(detail->guestName->text, "name 1 en");
    EXPECT_EQ(detail->CurrentTab(), 1);
    EXPECT_EQ(Played().back(), SeName(SoundManager::SE::Select));
}

TEST_F(GuestBookPageTest, DetailsShowPictureProfileFoodsAndTheEndingButtonOnlyOnceShown) {
    // The last field of the record decides whether the ending button appears; Meet overwrites the
    // guest's record in the second round.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Meet(1, {60, true, false, shown});
        OpenDetail(1);
        EXPECT_EQ(PictureHeight(detail->guestImage.Get()), 112) << "level 2 background";
        EXPECT_EQ(detail->guestDetail->text, "profile 1 en");
        EXPECT_EQ(detail->endingButton->ActiveSelf(), shown);
        // Character 1 has one favourite food for the five pictures: the others stay empty.
        EXPECT_EQ(PictureHeight(detail->foodImages[0].Get()), 21);
        // Starts at 1 because the first picture is the one that is filled.
        for (size_t i = 1; i < detail->foodImages.size(); ++i)
            EXPECT_FALSE(detail->foodImages[i]->GetObject().ActiveSelf()) << i;
        EXPECT_NE(LogText().find("character 1 has 1 favourite foods for 5 pictures"),
                  std::string::npos);
        layer->Destroy();
        Frames(1);
    }
}

TEST_F(GuestBookPageTest, ListsShowHeardPlainAndLockedRowsInMasterOrder) {
    OpenNormalComplaintsOfGuest1();
    GuchiNodeController* heard = Node(1, 1);
    ASSERT_NE(heard, nullptr);
    // A heard complaint can be tapped; one not heard yet keeps its place in the list but cannot
    // be, as checked for complaint 2 below.
    EXPECT_TRUE(heard->IsInteractable());
    EXPECT_EQ(heard->title->text, "title 1/1 en");
    EXPECT_EQ(heard->countDigitsContainer->CurrentNumber(), 4);
    EXPECT_TRUE(Shown(heard->newBadge));
    EXPECT_TRUE(Shown(heard->counter));

    Hear(1, 2, {});  // forget 2 for the next opening: a plain row
    save->Guchies[1].Remove(2);
    // The rows of this opening are already built, so the changed save shows only after the details
    // are closed and opened again.
    TapObject(Find("DetailCloseButton"));
    TapObject(Find(Name("GuestButton", 1)));
    SwitchTo(3);
    Frames(1);
    Object* content = List(1)->_rect->content.Get();
    std::vector<std::string> rows;
    for (auto& child : content->Children())
        if (!child->IsDestroying()) rows.push_back(child->Name());
    EXPECT_EQ(rows, std::vector<std::string>({"GuchiNode01", "GuchiNode02"}));
    GuchiNodeController* plain = Node(1, 2);
    EXPECT_FALSE(plain->IsInteractable());
    EXPECT_FALSE(Shown(plain->counter));
    EXPECT_TRUE(Shown(plain->unknownMark));

    // Tab 2 is weight 0, where guest 1 has nothing, so the label stands in for the rows. List 1
    // has rows and keeps its own label hidden.
    SwitchTo(2);  // no light complaints
    EXPECT_TRUE(List(0)->emptyLabel->ActiveSelf());
    EXPECT_FALSE(List(1)->emptyLabel->ActiveSelf());
}

TEST_F(GuestBookPageTest, ALockedRowShowsTheRelatedGuestOnceMetElseTheSilhouette) {
    for (bool relatedMet : {false, true}) {
        SCOPED_TRACE(relatedMet);
        // Makes each round start with guest 2 not met, whatever the one before it stored.
        save->Guests.Remove(2);
        if (relatedMet) Meet(2, {1, true, false, false});
        Meet(1, {1, true, false, false});
        OpenDetail(1);
        // Tab 4 is weight 2, hence List(2) below.
        SwitchTo(4);  // complaint 3 is opened by guest 2's story
        Object* row = List(2)->NodeOf(3);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name(), "GuchiLockNode03");
        auto* lock = row->GetComponent<Yorrel::Scene::Guest::GuestLockNodeController>();
        // The cell picture of guest 2 is 10 + 2 = 12 high, and the silhouette is 10.
        EXPECT_EQ(PictureHeight(lock->background.Get()), relatedMet ? 12 : 10);
        // The row can be tapped in both rounds, whether or not the related guest is met.
        EXPECT_TRUE(lock->_button->interactable);
        layer->Destroy();
        Frames(1);
    }
}

TEST_F(GuestBookPageTest, EachListIsBuiltTheFirstTimeItsTabIsShownAfterAnOpening) {
    OpenNormalComplaintsOfGuest1();
    // A Ref turns empty once its object is destroyed. A plain pointer could not show that, since a
    // new row might get the old address.
    Ref<Object> row(List(1)->NodeOf(1));
    ASSERT_TRUE(row);
    // Going to another tab and back within one opening has to keep the rows.
    SwitchTo(1);
    SwitchTo(3);
    Frames(1);
    EXPECT_EQ(List(1)->NodeOf(1), row.Get()) << "shown again, not rebuilt";

    // Opening the details again only marks the lists as due: they start on tab 1, so the old row
    // lives on until tab 3 is chosen.
    TapObject(Find("DetailCloseButton"));
    TapObject(Find(Name("GuestButton", 1)));
    EXPECT_TRUE(row) << "not rebuilt before its tab is shown";
    SwitchTo(3);
    Frames(1);
    EXPECT_FALSE(row) << "rebuilt for the new opening";
    EXPECT_NE(List(1)->NodeOf(1), nullptr);
}

TEST_F(GuestBookPageTest, TappingAHeardComplaintStoresItReadOpensItsViewAndReplaysItsConversation) {
    struct Case {
        int guchi;
        bool conversation;
        int tiltHeight;
    };
    // Complaint 2 has farewell conversation 102 and comes from level 2; complaint 1 from level 1.
    for (const Case c : {Case{1, false, 211}, Case{2, true, 212}}) {
        SCOPED_TRACE(c.guchi);
        OpenNormalComplaintsOfGuest1();
        // Copied, because the tap changes the stored record.
        const Guchi before = *save->Guchies[1].Find(c.guchi);
        TapObject(List(1)->NodeOf(c.guchi));
        Guchi expected = before;
        // The read flag is the only field that may differ; the count must come through unchanged.
        expected.isRead = true;
        EXPECT_EQ(*save->Guchies[1].Find(c.guchi), expected);
        EXPECT_FALSE(Shown(Node(1, c.guchi)->newBadge));
        ASSERT_TRUE(guchiView->IsShown());
        EXPECT_EQ(guchiView->title->text, "title 1/" + std::to_string(c.guchi) + " en");
        EXPECT_EQ(guchiView->detail->text, "detail 1/" + std::to_string(c.guchi) + " en");
        EXPECT_EQ(PictureHeight(guchiView->charaTilt.Get()), c.tiltHeight);
        // The view opens for both complaints, but only the one with a conversation starts the
        // replay.
        EXPECT_EQ(ui->_replay->IsPlaying(), c.conversation);
        layer->Destroy();
        Frames(1);
    }
}

TEST_F(GuestBookPageTest, BackKeyClosesReplayThenComplaintThenDetailsThenThePage) {
    OpenNormalComplaintsOfGuest1();
    // Complaint 2 has a conversation, so everything the key can close is open: replay, complaint,
    // details and page.
    TapObject(List(1)->NodeOf(2));
    ASSERT_TRUE(ui->_replay->IsPlaying());
    // Compared as a difference, so requests made before this point do not matter.
    const int requests = ads->InterstitialRequests();
    backend->audio.plays.clear();

    BackKey();
    EXPECT_FALSE(ui->_replay->IsPlaying());
    EXPECT_TRUE(guchiView->IsShown()) << "the replay goes first";
    // The replay stops at once on the key, but its object stays active until it has faded.
    Frames(45);
    EXPECT_FALSE(ui->_replay->GetObject().ActiveSelf()) << "faded away";
    BackKey();
    EXPECT_FALSE(guchiView->IsShown());
    EXPECT_TRUE(detail->IsShown());
    BackKey();
    EXPECT_FALSE(detail->IsShown());
    EXPECT_NE(Find("GuestCanvas"), nullptr);
    // Closing the three inner views asks for no advertisement; closing the page asks for exactly
    // one, as checked below.
    EXPECT_EQ(ads->InterstitialRequests(), requests);
    BackKey();
    BackKey();  // again while closing: no second close
    Frames(20);
    EXPECT_EQ(Find("GuestCanvas"), nullptr);
    EXPECT_EQ(ads->InterstitialRequests(), requests + 1);
    // Five presses but four sounds, as the press during the closing is ignored.
    EXPECT_EQ(Played(), std::vector<std::string>(4, SeName(SoundManager::SE::Back)));
}

TEST_F(GuestBookPageTest, TheEndingReplayBringsBackTheBannerAndTheScenariosMusic) {
    auto* sound = SoundManager::Instance();
    sound->ClipBgms.clear();
    // Filled by BGM number, so that ClipBgms[0] is the clip the scenario's bgm_id 0 stands for.
    for (int i = 0; i < static_cast<int>(SoundManager::BGM::Count); ++i)
        sound->ClipBgms.push_back(AudioClip::Fake("bgm" + std::to_string(i), 60));
    Yorrel::Scene::Ending::RegisterEndingScene();
    // Shown beforehand, so the test can see the ending hide it and the return bring it back.
    ads->ShowBanner();
    // The last field is true, without which there would be no active ending button to tap.
    Meet(1, {60, true, false, true});
    OpenDetail(1);
    TapObject(Find("EndingButton"));
    Frames(2);
    auto* ending = World::Get().FindObjectOfType<Yorrel::Scene::Ending::UIController>();
    ASSERT_NE(ending, nullptr);
    EXPECT_FALSE(ads->IsBannerShown());
    EXPECT_NE(sound->BgmChannel().clip, sound->ClipBgms[0]) << "the ending's own music";

    BackKey();  // the ending lies over the page and takes the key first
    // Leaves time for the ending to close and for the banner and music to come back.
    Frames(60);
    EXPECT_EQ(World::Get().FindObjectOfType<Yorrel::Scene::Ending::UIController>(), nullptr);
    EXPECT_TRUE(ads->IsBannerShown());
    EXPECT_EQ(sound->BgmChannel().clip, sound->ClipBgms[0]) << "the scenario's bgm_id 0";
    // These are the details opened before the ending, so the page stayed in place beneath it.
    EXPECT_TRUE(detail->IsShown());
}

// The shared master-data rules refuse a complaint that could never come and a guest with no
// complaints at all, so the game stops on its error screen before the book could show them.
TEST_F(GuestBookPageTest, AComplaintWithoutAPopLevelOrAGuestWithoutComplaintsIsRefusedFirst) {
    std::ifstream in(std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/good.json");
    const nlohmann::json good = nlohmann::json::parse(in);
    nlohmann::json noPop = good;
    // All four flags have to go, since a complaint that can come at even one level is acceptable.
    for (int lv = 1; lv <= 4; ++lv)
        noPop["guchi"][0]["guchi"][0]["pop_lv" + std::to_string(lv) + "_flag"] = false;
    nlohmann::json noComplaints = good;
    // A reference, so the erasing below changes noComplaints. Character 3 stays in the cast and
    // loses only its complaints.
    auto& all = noComplaints["guchi"];
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]["id"] == 3) all.erase(i);
    // Both loads are meant to fail, so their errors are kept out of the output; turned back on at
    // the end for the tests that follow.
    engine::Log::SetQuiet(true);
    EXPECT_FALSE(json->LoadFromText(0, noPop.dump(), "no pop level"));
    // The message has to name the cause, so a refusal for some other reason does not pass.
    EXPECT_NE(json->LoadError().find("pop_lv1_flag"), std::string::npos) << json->LoadError();
    EXPECT_FALSE(json->LoadFromText(0, noComplaints.dump(), "no complaints"));
    EXPECT_NE(json->LoadError().find("character 3 has no complaints"), std::string::npos)
        << json->LoadError();
    engine::Log::SetQuiet(false);
}

TEST_F(GuestBookPageTest, AWeightAGuestHasNoComplaintsOfShowsAnEmptyList) {
    Meet(3, {5, true, false, false});  // guest 3's complaints are all of weight 1
    OpenDetail(3);
    ASSERT_TRUE(detail->IsShown());
    for (int tab = 2; tab <= 4; ++tab) {
        SwitchTo(tab);
        // Weight 1 is on tab 3, so tabs 2 and 4 have to show the label and no rows.
        const bool itsWeight = tab == Yorrel::Scene::Guest::TabOfWeight(1);
        EXPECT_EQ(List(tab - 2)->emptyLabel->ActiveSelf(), !itsWeight) << tab;
        EXPECT_EQ(List(tab - 2)->_rect->content->ChildCount(), itsWeight ? 2 : 0) << tab;
    }
}

}  // namespace

namespace {

/// The stall's page layer with the menu row, as the main scene has them.
class GuestBookMenuTest : public guestbook_test::GuestBookTest {
protected:
    // Builds its own layer and does not call Open, so the controller pointers of the base class
    // stay null here. The base set-up has to run first because it starts the game.
    void SetUp() override {
        GuestBookTest::SetUp();
        World::BuildScope scope;
        layer = &Object::Create("TabCanvasLayer");
        layer->size = {720, 1280};
        mainView = &Object::Create("MainView", layer);
        mainView->size = {720, 1280};
        // The row is built in the main view, while the pages it opens become children of the
        // layer.
        Yorrel::UI::BuildMenuRow(*mainView, *layer);
    }
    // Calls the button directly and runs no frame, so several clicks can fall into the same frame.
    void Click() { Find("MenuGuest")->GetComponent<Button>()->Click(); }
    // The main view is a child of the layer too and is taken off; what remains are the open pages.
    int Pages() const { return layer->ChildCount() - 1; }
    Object* mainView = nullptr;
};

TEST_F(GuestBookMenuTest, TheEntryOpensOnePageAndIgnoresTapsWhileItOpensOrCloses) {
    // The set-up builds only the menu row, so the page has to be registered before the first
    // click.
    Yorrel::Scene::Guest::RegisterGuestBookPage();
    Frames(1);
    Click();
    // No frame has run since the first click, so the entry has to know at once that a page is
    // opening.
    Click();  // the same frame
    EXPECT_EQ(Pages(), 1);
    EXPECT_NE(layer->Find("GuestCanvas"), nullptr);
    Frames(1);
    Click();  // still sliding in
    EXPECT_EQ(Pages(), 1);
    // Enough for the slide to end, so the back key meets a page that is fully open.
    Frames(15);
    BackKey();
    Click();  // sliding out
    EXPECT_EQ(Pages(), 1);
    Frames(20);
    EXPECT_EQ(Pages(), 0);
    // Four clicks so far gave one Select sound, so ignored clicks are silent as well.
    EXPECT_EQ(Played(), std::vector<std::string>(
                            {SeName(SoundManager::SE::Select), SeName(SoundManager::SE::Back)}));
    Click();
    EXPECT_EQ(Pages(), 1) << "closed: the entry opens it again";
}

}  // namespace
