/*
 * Opens the language canvas through its settings button controller and checks what the user can do
 * on it. The fixture starts the services and sets Japanese, so that a switch to English is a
 * visible change. The tests call the controller, find the canvas through the reference it keeps,
 * click buttons by their path in the tree and run a frame for the effects to settle. A closed
 * canvas shows as an empty reference.
 */
#include "ui/language_canvas.hpp"

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"
#include "support/app_fixture.hpp"

using namespace engine;
using Halvo::Localize::Language;
using Halvo::Localize::LocalizeManager;

namespace {
class LanguageCanvasTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartServices();
        // Comes after StartServices, so it overrides whatever language the start picked.
        LocalizeManager::SetLanguage(Language::Jp);
    }
};
}  // namespace

TEST_F(LanguageCanvasTest, ChoosingOnTheCanvasStoresTheLanguageAndClosesIt) {
    Object& settings = Object::Create("LanguageSettings");
    settings.size = {100, 100};
    settings.AddComponent<Button>();
    auto& opener = settings.AddComponent<Halvo::Localize::UI::LanguageSettingsButtonController>();
    Frames(1);
    // No frame runs between the two calls, so the second must be refused on the strength of the
    // first alone.
    opener.OnClickLanguageSettingsButton();
    opener.OnClickLanguageSettingsButton();  // at most one canvas open
    Frames(1);
    int canvases = 0;
    // Counts in the whole world, because the controller refers to one canvas only and would not
    // reveal a second.
    World::Get().ForEachObject(
        [&](Object& o) { canvases += o.Name() == "LanguageCanvas" ? 1 : 0; });
    EXPECT_EQ(canvases, 1);

    Object* canvas = opener.selectLanguageCanvasInstance.Get();
    ASSERT_NE(canvas, nullptr);
    Object* en = canvas->Find("Panel/Language_En");
    ASSERT_NE(en, nullptr);
    en->GetComponent<Button>()->Click();
    Frames(1);
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::En);
    // The fallback of -1 makes a missing entry differ from the stored 4 for English.
    EXPECT_EQ(KvStore::Shared().GetInt(LocalizeManager::LANGUAGE_SETTING_KEY, -1), 4);
    EXPECT_FALSE(opener.selectLanguageCanvasInstance);

    // Opening again also shows that a closed canvas does not block the next one.
    opener.OnClickLanguageSettingsButton();
    Frames(1);
    Input::InjectKeyDown(Key::Escape);
    Frames(2);
    EXPECT_FALSE(opener.selectLanguageCanvasInstance) << "the back key closes it";
}

// The panel names itself in its red band, keeps every language button below the band, and
// closes with its own button as well as with the back key.
TEST_F(LanguageCanvasTest, PanelHasItsTitleInTheBandButtonsBelowItAndACloseButton) {
    using namespace Halvo::Localize::UI;
    Object& settings = Object::Create("LanguageSettings");
    auto& opener = settings.AddComponent<LanguageSettingsButtonController>();
    Frames(1);
    opener.OnClickLanguageSettingsButton();
    Frames(1);
    Object* canvas = opener.selectLanguageCanvasInstance.Get();
    ASSERT_NE(canvas, nullptr);

    Object* title = canvas->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "言語");
    // Changed while the panel is open, so the title must update in place. It also sets the value
    // that the last check of this test expects to find.
    LocalizeManager::SetLanguage(Language::En);
    Frames(1);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Language") << "follows the language";
    EXPECT_FLOAT_EQ(title->position.y, LanguageTitleBandY());

    for (Language l : Halvo::Localize::kAllLanguages) {
        Object* b = canvas->Find("Panel/Language_" + std::string(Halvo::Localize::LanguageName(l)));
        ASSERT_NE(b, nullptr);
        // Y grows upward from the panel's centre, so the top edge of a button is its position plus
        // half its height.
        EXPECT_LE(b->position.y + b->size.y / 2, LanguageTitleBandBottom())
            << Halvo::Localize::LanguageName(l) << " reaches into the band";
        // The panel's lower edge is at minus half its height; the buttons must end at least 40
        // units above it.
        EXPECT_GE(b->position.y - b->size.y / 2, -kLanguagePanelSize.y / 2 + 40);
    }

    Object* close = canvas->Find("Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    // The close button's right edge must not stick out past the panel's.
    EXPECT_LE(close->position.x + close->size.x / 2, kLanguagePanelSize.x / 2);
    close->GetComponent<Button>()->Click();
    Frames(1);
    EXPECT_FALSE(opener.selectLanguageCanvasInstance);
    EXPECT_EQ(LocalizeManager::CurrentLanguage().Value(), Language::En) << "closing keeps it";
}
