#include <gtest/gtest.h>

#include "data/json_manager.hpp"
#include "engine/kv_store.hpp"
#include "localize/language_canvas.hpp"
#include "localize/localize_manager.hpp"
#include "localize/localizers.hpp"
#include "localize/system_language_converter.hpp"
#include "support/game_fixture.hpp"

using namespace engine;
using namespace Yorrel::Localize;
using Halvo::Localize::LocalizeManager;

namespace {
class LocalizersTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartServices();
        LocalizeManager::SetLanguage(Language::Jp);
        json = Yorrel::Json::JsonManager::Instance();
        ASSERT_FALSE(json->System().empty());
        key = json->System().begin()->first;
    }
    Yorrel::Json::JsonManager* json = nullptr;
    std::string key;
};
}  // namespace

TEST_F(LocalizersTest, TextFollowsEveryLanguageChange) {
    Object& o = Object::Create("label");
    auto& text = o.AddComponent<Text>();
    auto& loc = o.AddComponent<TextLocalizer>();
    loc._systemKey = key;
    Frames(1);
    const auto& messages = json->System().at(key).messages;
    EXPECT_EQ(text.text, messages.at(Language::Jp));
    LocalizeManager::SetLanguage(Language::Kr);
    EXPECT_EQ(text.text, messages.at(Language::Kr));
    o.Destroy();
    Frames(1);
    LocalizeManager::SetLanguage(Language::En);  // a removed localiser no longer listens
}

TEST_F(LocalizersTest, PicturesPerLanguageShowNothingWithoutAPair) {
    Object& o = Object::Create("picture");
    auto& image = o.AddComponent<Image>();
    auto& loc = o.AddComponent<ImageLocalizer>();
    auto jp = Sprite::FromTexture(Texture::FromPixels(1, 1, std::vector<unsigned char>(4, 255).data(), "jp"));
    loc._localizeSprites = {{Language::Jp, jp}};
    Frames(1);
    EXPECT_EQ(image.sprite, jp);
    LocalizeManager::SetLanguage(Language::Tw);
    EXPECT_EQ(image.sprite, nullptr) << "never another language's picture";
}

TEST_F(LocalizersTest, HideByLanguageDecidesOnceWhenItStarts) {
    Object& o = Object::Create("jp-only-hidden");
    o.AddComponent<HideByLanguage>()._hiddenLanguageList = {Language::Jp};
    Frames(1);
    EXPECT_FALSE(o.ActiveSelf());
    LocalizeManager::SetLanguage(Language::En);
    Frames(1);
    EXPECT_FALSE(o.ActiveSelf()) << "stays hidden until the screen is built again";
}

TEST_F(LocalizersTest, ChoosingOnTheCanvasStoresTheLanguageAndClosesIt) {
    Object& settings = Object::Create("LanguageSettings");
    settings.size = {100, 100};
    settings.AddComponent<Button>();
    auto& opener = settings.AddComponent<Halvo::Localize::UI::LanguageSettingsButtonController>();
    Frames(1);
    opener.OnClickLanguageSettingsButton();
    opener.OnClickLanguageSettingsButton();  // at most one canvas open
    Frames(1);
    int canvases = 0;
    World::Get().ForEachObject([&](Object& o) { canvases += o.Name() == "LanguageCanvas" ? 1 : 0; });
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
