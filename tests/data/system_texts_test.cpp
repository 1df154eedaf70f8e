// The screen texts the master data hands to the text localiser.
#include "data/system_texts.hpp"

#include <gtest/gtest.h>

#include "data/json_manager.hpp"
#include "data/master_data_fixtures.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "support/headless_engine.hpp"

using Yorrel::Json::JsonManager;
using Yorrel::Json::Entity::Language;

namespace {
// Needs the headless engine because the lookup finds its JsonManager among the live engine
// objects.
class SystemTextsTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        HeadlessEngineTest::TearDown();
    }
};
}  // namespace

TEST_F(SystemTextsTest, ReadTheMasterDataLoadedAtEachLookup) {
    // Made before a JsonManager exists and used again after one is loaded. It must therefore look
    // for the service on each call; one that remembered the first result would keep returning
    // null.
    const auto lookup = Yorrel::Json::SystemTexts();
    EXPECT_EQ(lookup("OPENING_TEXT", Language::Jp), nullptr) << "no master data service yet";

    auto& json = engine::Object::Create("Services").AddComponent<JsonManager>();
    ASSERT_TRUE(json.LoadFromText(0, oden_test::ReadFixture("good.json"), "good.json"));
    for (Language l : {Language::Jp, Language::En}) {
        const std::string* text = lookup("OPENING_TEXT", l);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, json.System().at("OPENING_TEXT").messages.at(l));
    }
    // An unknown key gives null, not an empty string, so a caller can tell a missing text from a
    // blank one.
    EXPECT_EQ(lookup("NO_SUCH_KEY", Language::Jp), nullptr);
}
