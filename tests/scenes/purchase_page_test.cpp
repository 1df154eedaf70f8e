/*
 * Tests the stocking page itself: choosing foods, showing price and affordability, paying,
 * closing, and paging through the food grid. Most tests load foods, set the save, open the page
 * and then drive it by injected taps, keys or drags, running frames so that input and animations
 * take effect. Results are read from three places: the controllers' shown state, the save, and the
 * recorded sounds and ad requests. Where a button would refuse the input, the handler is called
 * directly to check the rule behind it.
 */
#include <gtest/gtest.h>

#include "app/game_def.hpp"
#include "app/game_manager.hpp"
#include "engine/input.hpp"
#include "engine/text_format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "localize/localize_manager.hpp"
#include "purchase_fixture.hpp"
#include "scenes/purchase/utility.hpp"
#include "ui/digits_container_controller.hpp"
#include "ui/pages/scroll_rect_snap.hpp"
#include "ui/pages/tab_canvas_child.hpp"

using namespace engine;
using Yorrel::SoundManager;
using Yorrel::Scene::Purchase::Utility;

namespace {

class PurchasePageTest : public purchase_test::PurchaseTest {
protected:
    // Reads through the controller that Open() stored, so this and the helpers below need an open
    // page.
    Yorrel::UI::DigitsContainerController& MoneyDigits() const { return *ui->currentMoney.Get(); }
    int ShownPrice() const { return ui->neededMoney->CurrentNumber(); }
    engine::Button& PayButton() const { return *ui->_purchaseBtn.Get(); }
    Color PayTint() const { return ui->_purchaseBtnImage->color; }
    /// The tint of the money digits now shown (all alike, or a mismatch shows up as black).
    Color MoneyTint() const {
        // Black stands for "no single tint": it is returned for mixed digits and also when there
        // are no digits at all. The tests compare with white or red, so both cases fail. Digits
        // tinted white, red, white stop at the second one and give black.
        Color tint = Color::Black();
        bool first = true;
        for (Object* d : MoneyDigits().Digits()) {
            const Color c = d->GetComponent<Image>()->color;
            if (first)
                tint = c;
            else if (!(c == tint))
                return Color::Black();
            first = false;
        }
        return tint;
    }
    /// The line under the pay button that says the money is short, and says it in words.
    bool ShortReasonShown() const {
        // The active check covers the parents too, so a line inside a hidden container counts as
        // not shown. The wording is compared in English.
        Object* o = ui->_shortReason.Get();
        return o && o->ActiveInHierarchy() &&
               o->GetComponent<engine::Text>()->text == "Not enough money";
    }
    void Tap(const std::string& name) {
        Object* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        Input::InjectTap(o->WorldPosition());
        // The tap is handled in the next frame, so one frame has to run before a result can be
        // checked.
        Frames(1);
    }
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(PurchasePageTest, ButtonPicturesAreNumberedBySpriteInTheLanguagesFolder) {
    Halvo::Localize::LocalizeManager::SetLanguage(Halvo::Localize::Language::Jp);
    const struct {
        // The sprite number is not the food id: id 4 uses picture 10 and id 7 uses picture 04. The
        // middle part tells chosen (01) from not chosen (02). Ids 0 and 19 lie just outside the
        // range that has pictures and give an empty path instead of a made-up one.
        int id;
        bool selected;
        const char* path;
    } cases[] = {{1, true, "Jp/Textures/oden/od0_01_01"},
                 {4, false, "Jp/Textures/oden/od0_02_10"},
                 {7, true, "Jp/Textures/oden/od0_01_04"},
                 {18, false, "Jp/Textures/oden/od0_02_18"},
                 {19, true, ""},
                 {0, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Utility::GetButtonSpritePath(c.id, c.selected), c.path);
    }
    // The language is read on each call, so switching it changes the folder while the picture
    // number stays 10 for id 4.
    Halvo::Localize::LocalizeManager::SetLanguage(Halvo::Localize::Language::Kr);
    EXPECT_EQ(Utility::GetButtonSpritePath(4, true), "Kr/Textures/oden/od0_01_10");
}

TEST_F(PurchasePageTest, OpensWithTheServedFoodsChosenAndUnchoosingThemGreysThePayButtonAtOnce) {
    LoadFoods({60, 60, 40, 80});
    // Deliberately not in ascending order: the choice must keep the order of the save, and the
    // price is 40 + 60 = 100.
    save->ServedFoodIds = {3, 1};
    save->Money = 500;
    Open();
    EXPECT_EQ(ui->SelectedFoodIds(), std::vector<int>({3, 1}));
    EXPECT_TRUE(Button(1)->IsSelectedLook());
    EXPECT_TRUE(Button(3)->IsSelectedLook());
    EXPECT_FALSE(Button(2)->IsSelectedLook());
    EXPECT_EQ(ShownPrice(), 100);
    EXPECT_EQ(MoneyDigits().CurrentNumber(), 500);
    EXPECT_TRUE(PayButton().interactable);
    EXPECT_EQ(PayTint(), Color::White());
    EXPECT_EQ(MoneyTint(), Color::White());

    // Real taps: the buttons got their callback at the end of the first frame.
    Tap("FoodButton03");
    // Unchoosing food 3 takes its 40 off the 100.
    EXPECT_EQ(ShownPrice(), 60);
    EXPECT_TRUE(PayButton().interactable);
    Input::InjectTap(Find("FoodButton01")->WorldPosition());
    Frames(1);  // the frame of the tap already shows the change
    EXPECT_TRUE(ui->SelectedFoodIds().empty());
    EXPECT_FALSE(Button(1)->IsSelectedLook());
    EXPECT_EQ(ShownPrice(), 0);
    EXPECT_FALSE(PayButton().interactable);
    EXPECT_EQ(PayTint(), kGrey);
    EXPECT_EQ(MoneyTint(), Color::White()) << "nothing chosen is nothing unpaid";
    EXPECT_FALSE(ShortReasonShown());
    // One select sound for each of the two unchoosing taps, and none from opening the page.
    EXPECT_EQ(Played(), std::vector<std::string>(2, SeName(SoundManager::SE::Select)));

    Tap("FoodButton04");
    EXPECT_EQ(ui->SelectedFoodIds(), std::vector<int>({4}));
    EXPECT_TRUE(PayButton().interactable);
    EXPECT_EQ(PayTint(), Color::White());
    EXPECT_EQ(MoneyTint(), Color::White());
}

TEST_F(PurchasePageTest, AffordabilityNeedsAChoiceAndMoneyOfAtLeastThePrice) {
    // Two conditions must hold to pay: a choice that is not empty, and money of at least its
    // price. The moneyShort column separates the two ways of failing, since an empty choice costs
    // 0 and is therefore never short, even with no money.
    const struct {
        std::vector<int> served;
        int money;
        bool affordable, moneyShort;
    } cases[] = {
        {{1, 2}, 120, true, false},  // exactly the price
        {{1, 2}, 119, false, true},  // one short
        {{}, 10000, false, false},   // nothing chosen
        {{}, 0, false, false},       // nothing chosen, no money either
        {{2}, 60, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "money " << c.money << ", " << c.served.size() << " served");
        LoadFoods({60, 60});
        save->ServedFoodIds = c.served;
        save->Money = c.money;
        Open();
        EXPECT_EQ(ui->IsPurchaseProduct(), c.affordable);
        // A page that opens unaffordable shows it in its first frame.
        EXPECT_EQ(PayButton().interactable, c.affordable);
        EXPECT_EQ(PayTint(), c.affordable ? Color::White() : kGrey);
        // Red, and a word under the button, only where money falls short of a choice.
        EXPECT_EQ(MoneyTint(), c.moneyShort ? kRed : Color::White());
        EXPECT_EQ(ShortReasonShown(), c.moneyShort);
        // The next pass looks objects up by name, so the old page has to be gone first; the frame
        // lets the destruction take effect.
        page->Destroy();
        Frames(1);
    }
}

TEST_F(PurchasePageTest, MoneyArrivingWhileShortKeepsTheNewDigitsRed) {
    LoadFoods({300});
    save->ServedFoodIds = {1};
    save->Money = 40;
    Open();
    ASSERT_EQ(MoneyTint(), kRed);
    // The tint has to be applied again whenever the number changes, not only when affordability
    // changes: 40 and 85 are both below 300, so the state stays "short" while the digits are
    // replaced.
    save->Money = 85;  // a coin landed: new digits, still short
    Frames(1);
    EXPECT_EQ(MoneyDigits().CurrentNumber(), 85);
    EXPECT_EQ(MoneyTint(), kRed);
    // Exactly the price is enough, so the red, the reason line and the disabled button all go in
    // the same frame.
    save->Money = 300;
    Frames(1);
    EXPECT_EQ(MoneyTint(), Color::White());
    EXPECT_FALSE(ShortReasonShown());
    EXPECT_TRUE(PayButton().interactable);
}

TEST_F(PurchasePageTest, ChoosingKeepsEachFoodOnceAndCountsFoodsWithoutAButton) {
    LoadFoods({60, 60, 40});
    // LoadFoods has released all three foods, so the shorter list must be set after it and before
    // the page opens.
    save->ReleasedFoodIds = {1, 2};
    save->ServedFoodIds = {3};  // served once, no button to show it: still chosen and priced
    save->Money = 1000;
    Open();
    EXPECT_EQ(ui->SelectedFoodIds(), std::vector<int>({3}));
    EXPECT_EQ(ShownPrice(), 40);
    // The button object of an unreleased food exists but keeps its unchosen look, although food 3
    // is in the selection and in the price.
    EXPECT_FALSE(Button(3)->IsSelectedLook());

    ui->SelectFood(1);
    // Choosing a food twice must not add it twice: a list of {3, 1, 1} would charge for food 1 two
    // times.
    ui->SelectFood(1);
    ui->UnSelectFood(2);  // not chosen: nothing
    EXPECT_EQ(ui->SelectedFoodIds(), std::vector<int>({3, 1}));
    // A click toggles: food 1 is already chosen, so this removes it and leaves {3}.
    ui->OnClickProduct(1);
    EXPECT_EQ(ui->SelectedFoodIds(), std::vector<int>({3}));
    EXPECT_FALSE(Button(1)->IsSelectedLook());
    ui->UnSelectFood(3);
    EXPECT_TRUE(ui->SelectedFoodIds().empty());
}

TEST_F(PurchasePageTest, AnUnreleasedFoodsButtonDoesNotReact) {
    LoadFoods({60, 60, 40});
    save->ReleasedFoodIds = {1, 2};
    save->Money = 1000;
    Open();
    // Callbacks are handed out at the end of the first frame; one more frame makes sure a missing
    // reaction is not just a tap that came too early.
    Frames(1);
    Tap("FoodButton03");
    // Calling the handler directly goes past the interactable flag, so this checks that an empty
    // callback is tolerated, not merely that the tap is blocked.
    Button(3)->OnClickHandler();  // no callback was ever set on it
    EXPECT_TRUE(ui->SelectedFoodIds().empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(Find("FoodButton03")->GetComponent<engine::Button>()->interactable);
}

// A locked card says what brings its food in where the data has a condition; a released
// food's button and a locked one without a condition say nothing.
TEST_F(PurchasePageTest, LockedFoodsSayWhatReleasesThem) {
    // Food 3 is locked with a condition and food 4 is locked with 0, which counts as having none.
    LoadFoods({60, 60, 40, 90}, {0, 0, 4500, 0});
    save->ReleasedFoodIds = {1, 2};
    save->Money = 1000;
    Open();
    // Returns null both when a card has no hint object and when the hint is switched off; for the
    // player the two look the same. The id is padded to two digits, so 3 becomes "FoodButton03".
    auto hint = [&](int id) -> engine::Text* {
        engine::Object* o = Find(Format("FoodButton{0:D2}", id))->FindInChildren("UnlockHint");
        return o && o->ActiveSelf() ? o->GetComponentInChildren<engine::Text>() : nullptr;
    };
    ASSERT_NE(hint(3), nullptr);
    EXPECT_EQ(hint(3)->text, "In stock once you hold 4500 yen");
    EXPECT_EQ(hint(1), nullptr);
    EXPECT_EQ(hint(4), nullptr) << "no condition in the data";
}

TEST_F(PurchasePageTest, PayingServesTheChoiceForThreeHoursClosesAndAsksForTwoInterstitials) {
    LoadFoods({60, 60, 40, 80});
    save->ServedFoodIds = {1};
    // This and the countup get values that differ from what paying should leave, so an untouched
    // field would be noticed.
    save->ServedFoodsAvailableTime = 12.0f;
    save->GuestApperCountup = 250.0f;
    save->Money = 1000;
    Open();
    auto* child = page->GetComponent<Yorrel::UI::TabCanvasChild>();
    std::vector<bool> fadeout, active;
    // The subscriptions are declared after the vectors they write to, so they are destroyed first
    // and cannot write to a vector that is gone.
    auto s1 = child->OnFadeoutChanged().Subscribe([&](bool v) { fadeout.push_back(v); });
    auto s2 = child->OnActiveChanged().Subscribe([&](bool v) { active.push_back(v); });
    Tap("FoodButton04");
    Tap("FoodButton01");  // unchosen: no longer served
    Tap("FoodButton02");
    // Drops the select sounds of the three food taps, leaving only what the pay button plays.
    backend->audio.plays.clear();
    Tap("PurchaseButton");

    // The choice goes {1}, {1, 4}, {4}, {4, 2}, so the price is 80 + 60 = 140 and the order of
    // choosing ends up in the save.
    EXPECT_EQ(save->Money, 1000 - 140);
    EXPECT_EQ(save->ServedFoodIds, std::vector<int>({4, 2}));
    EXPECT_FLOAT_EQ(save->ServedFoodsAvailableTime, Yorrel::GameDef::ODEN_MAX);
    // Three hours in seconds: 3 * 3600. The time is set to the full amount, not added to the 12
    // seconds that were left.
    EXPECT_FLOAT_EQ(save->ServedFoodsAvailableTime, 10800.0f);
    EXPECT_FLOAT_EQ(save->GuestApperCountup, 0.0f);
    // The coin counter has to follow the save, or the stall would go on showing the old amount:
    // 1000 - 140 = 860.
    EXPECT_EQ(Yorrel::Scene::Main::Systems::Coin::CoinController::CoinCount().Value(), 860);
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Select)}));
    EXPECT_EQ(fadeout, std::vector<bool>({true}));
    EXPECT_FALSE(ui->layer1->ActiveSelf());
    // The first interstitial is asked for in the frame of paying, the second only once the page
    // has closed.
    EXPECT_EQ(ads->InterstitialRequests(), 1);

    Frames(15, 1.0f / 60.0f);  // 0.25 s: the title bar is out
    EXPECT_EQ(Find("PurchaseCanvas"), nullptr);
    // Checked before front() is read, which must not be called on an empty vector.
    EXPECT_FALSE(active.empty());
    EXPECT_FALSE(active.front());
    EXPECT_EQ(ads->InterstitialRequests(), 2);
}

TEST_F(PurchasePageTest, PayingWhatCannotBePaidChangesNothingAndSoundsAnError) {
    LoadFoods({60, 500});
    save->ServedFoodIds = {2};
    save->Money = 499;
    Open();
    backend->audio.plays.clear();
    ui->OnClickProductPurchaseButton();  // the button itself is not interactable now
    EXPECT_EQ(save->Money, 499);
    EXPECT_EQ(save->ServedFoodIds, std::vector<int>({2}));
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Error)}));
    // Longer than closing takes, so a page that had wrongly begun to close would be gone by now.
    Frames(30);
    EXPECT_NE(Find("PurchaseCanvas"), nullptr);
    EXPECT_EQ(ads->InterstitialRequests(), 0);
}

TEST_F(PurchasePageTest, BackButtonAndBackKeyCloseAlikeWithOneInterstitial) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        LoadFoods({60});
        save->ServedFoodIds = {1};
        save->Money = 1000;
        // The ad controller lives through both passes, so its count is compared with the value
        // before the pass and not with a fixed number.
        const int requests = ads->InterstitialRequests();
        Open();
        Frames(15);  // slid in
        backend->audio.plays.clear();
        if (byKey)
            Input::InjectKeyDown(Key::Escape);
        else
            Input::InjectTap(Find("BackButton")->WorldPosition());
        Frames(1);
        if (byKey)
            Input::InjectKeyDown(Key::Escape);  // pressed again while closing: no second close
        // Covers the whole closing slide. A second close would show up below as a second back
        // sound or a second ad request.
        Frames(20);
        EXPECT_EQ(Find("PurchaseCanvas"), nullptr);
        EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Back)}));
        EXPECT_EQ(ads->InterstitialRequests(), requests + 1);
        EXPECT_EQ(save->ServedFoodIds, std::vector<int>({1}));
        EXPECT_EQ(save->Money, 1000);
    }
}

TEST_F(PurchasePageTest, APopupOverThePageTakesTheBackKeyFirst) {
    LoadFoods({60});
    Object& gm = Object::Create("GameManager");
    Object& popups = Object::Create("PopupLayer");
    // The page learns about open popups through the game manager's popup layer, so a bare child
    // object there is enough to stand for a popup.
    gm.AddComponent<Yorrel::GameManager>()._popupLayer = popups.GetRef();
    Open();
    Object& popup = Object::Create("Popup", &popups);
    Input::InjectKeyDown(Key::Escape);
    // Time enough for a close to finish, so finding the page afterwards proves that the key did
    // not start one.
    Frames(20);
    EXPECT_NE(Find("PurchaseCanvas"), nullptr);
    popup.Destroy();
    // Lets the popup really leave its layer before the key is pressed again.
    Frames(1);
    Input::InjectKeyDown(Key::Escape);
    Frames(20);
    EXPECT_EQ(Find("PurchaseCanvas"), nullptr);
}

TEST_F(PurchasePageTest, TitleBarSlidesFromJustOffTheLeftEdgeToExactlyAcrossThePage) {
    LoadFoods({60});
    // Built by hand instead of with Open(), which would run a frame and move the bar before its
    // hidden position is measured.
    layer = &Object::Create("PageLayer");
    layer->size = {720, 1280};
    Yorrel::Scene::Purchase::BuildPurchasePage(layer);
    Object* bar = Find("TitleBar");
    ASSERT_NE(bar, nullptr);
    // Gives the world x of the bar's right edge for side 1 and of its left edge for side -1. The
    // bar's origin is its centre, so an edge is half the width away.
    auto edge = [&](float side) { return bar->WorldMatrix().Apply({side * bar->size.x / 2, 0}).x; };
    // Half the layer's width of 720 to the left of its centre.
    const float screenLeft = layer->WorldMatrix().Apply({-360, 0}).x;
    EXPECT_NEAR(edge(1), screenLeft, 0.5f) << "hidden: just off the page";
    Frames(15);
    EXPECT_NEAR(edge(-1), screenLeft, 0.5f) << "shown: across the page";
    EXPECT_NEAR(edge(1), screenLeft + 720, 0.5f);
}

TEST_F(PurchasePageTest, ADragStartedOnAFoodTurnsThePageWithoutChoosingIt) {
    // Twelve foods take more than one grid page, so there is a second page to turn to.
    LoadFoods(std::vector<int>(12, 10));
    Open();
    Frames(1);
    const Vec2 from = Find("FoodButton05")->WorldPosition();
    Input::InjectPointerDown(from);
    Frames(1);
    // Five steps of 60 units, one per frame, so the movement arrives as a drag and not as a single
    // jump. It adds up to the 300 at which the pointer is released.
    for (int i = 1; i <= 5; ++i) {
        Input::InjectPointerMove(from + Vec2{-60.0f * static_cast<float>(i), 0});
        Frames(1);
    }
    Input::InjectPointerUp(from + Vec2{-300, 0});
    // Leaves the scroll time to settle on a page after the release.
    Frames(90);
    EXPECT_EQ(foods->_scroll->GetCurrentHorizontalIndex(), 1);
    EXPECT_TRUE(ui->SelectedFoodIds().empty());
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Page)}))
        << "the page sound only";
}

TEST_F(PurchasePageTest, EveryGridPageIsReachableThePartlyFilledLastOneToo) {
    const int limit = Yorrel::Scene::Purchase::GRID_BUTTON_LIMIT;
    // The page count is the number of foods divided by the limit, rounded up. A full page must not
    // bring an empty one after it (limit gives 1, not 2), and three foods too many must get a page
    // of their own.
    const struct {
        int foods, pages;
    } cases[] = {{2 * limit, 2}, {limit + 3, 2}, {limit, 1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.foods << " foods");
        LoadFoods(std::vector<int>(static_cast<size_t>(c.foods), 10));
        Open();
        auto* snap = foods->_scroll.Get();
        EXPECT_EQ(snap->HorizontalPages, c.pages);
        Object* content = snap->Scroll()->content.Get();
        // An ASSERT, because the loop below asks for each of these children by index.
        ASSERT_EQ(content->ChildCount(), c.pages);
        int buttons = 0;
        for (int p = 0; p < c.pages; ++p) buttons += content->Child(p)->ChildCount();
        EXPECT_EQ(buttons, c.foods);
        // What the full pages before it leave over: for limit + 3 foods on two pages, limit + 3 -
        // limit = 3.
        EXPECT_EQ(content->Child(c.pages - 1)->ChildCount(), c.foods - (c.pages - 1) * limit);

        // Page to the last food's page: its button comes fully into the view.
        ASSERT_EQ(Yorrel::Scene::Purchase::GridPageOf(c.foods), c.pages - 1);
        snap->SnapHorizontalTo(c.pages - 1);
        Frames(90);
        EXPECT_EQ(snap->GetCurrentHorizontalIndex(), c.pages - 1);
        Object& view = snap->GetObject();
        Object* last = Find(Format("FoodButton{0:D2}", c.foods));
        // Both edges are taken in world coordinates, as is the button's centre, so they can be
        // compared however the content is scrolled. The half unit allows for rounding.
        const float viewLeft = view.WorldMatrix().Apply({-view.size.x / 2, 0}).x;
        const float viewRight = view.WorldMatrix().Apply({view.size.x / 2, 0}).x;
        const float x = last->WorldPosition().x;
        EXPECT_GT(x - last->size.x / 2, viewLeft - 0.5f);
        EXPECT_LT(x + last->size.x / 2, viewRight + 0.5f);
        page->Destroy();
        Frames(1);
    }
}

}  // namespace
