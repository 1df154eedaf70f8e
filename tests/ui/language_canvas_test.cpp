#include "ui/language_canvas.hpp"

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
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
    opener.OnClickLanguageSettingsButton();
    opener.OnClickLanguageSettingsButton();  // at most one canvas open
    Frames(1);
    int canvases = 0;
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
    EXPECT_EQ(KvStore::Shared().GetInt(LocalizeManager::LANGUAGE_SETTING_KEY, -1), 4);
    EXPECT_FALSE(opener.selectLanguageCanvasInstance);

    opener.OnClickLanguageSettingsButton();
    Frames(1);
    Input::InjectKeyDown(Key::Escape);
    Frames(2);
    EXPECT_FALSE(opener.selectLanguageCanvasInstance) << "the back key closes it";
}
