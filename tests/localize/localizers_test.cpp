/*
 * Drives the localising components on live objects: a test builds an object, fills in the
 * component's table, runs a frame so that the component starts, and then switches the language.
 * Text and pictures are expected to change inside the SetLanguage call itself, with no frame in
 * between, while hiding is settled once at the start. The language is static state that outlives a
 * test, so set-up puts it back to Jp each time.
 */
#include "localize/localizers.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "localize/localize_manager.hpp"
#include "support/game_fixture.hpp"

using namespace engine;
using namespace Yorrel::Localize;
using Halvo::Localize::LocalizeManager;

namespace {
class LocalizersTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LocalizeManager::SetLanguage(Language::Jp);
    }
    /// A system table of one key, read the way the master data is.
    std::map<std::pair<std::string, Language>, std::string> texts{
        {{"TITLE", Language::Jp}, "たいとる"}, {{"TITLE", Language::Kr}, "타이틀"}};
    SystemTextLookup Lookup() {
        // The lambda holds `this` and hands out pointers into `texts`, so the fixture must outlive
        // its use. Null stands for a language the table lacks.
        return [this](const std::string& k, Language l) -> const std::string* {
            auto it = texts.find({k, l});
            return it == texts.end() ? nullptr : &it->second;
        };
    }
};
}  // namespace

TEST_F(LocalizersTest, TextFollowsEveryLanguageChange) {
    Object& o = Object::Create("label");
    auto& text = o.AddComponent<Text>();
    auto& loc = o.AddComponent<TextLocalizer>();
    loc._systemKey = "TITLE";
    loc._systemTexts = Lookup();
    Frames(1);
    EXPECT_EQ(text.text, "たいとる");
    LocalizeManager::SetLanguage(Language::Kr);
    EXPECT_EQ(text.text, "타이틀");
    LocalizeManager::SetLanguage(Language::En);
    EXPECT_EQ(text.text, "타이틀") << "a language the table lacks leaves the text alone";
    o.Destroy();
    // The frame lets the removal finish before the language changes again; `text` and `loc` are
    // not read after it.
    Frames(1);
    LocalizeManager::SetLanguage(Language::Jp);  // a removed localiser no longer listens
}

TEST_F(LocalizersTest, PicturesPerLanguageShowNothingWithoutAPair) {
    Object& o = Object::Create("picture");
    auto& image = o.AddComponent<Image>();
    auto& loc = o.AddComponent<ImageLocalizer>();
    auto jp = Sprite::FromTexture(
        Texture::FromPixels(1, 1, std::vector<unsigned char>(4, 255).data(), "jp"));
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
