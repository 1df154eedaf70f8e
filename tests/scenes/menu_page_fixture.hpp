/*
 * Starts the game with a small scene whose only object is the page layer, and keeps an editable
 * copy of the master data. A test changes `data`, directly or with the system text helpers, and
 * the game sees the changes only after Load. Open then builds a page in the layer, and the sounds
 * it plays are read back by clip name.
 */
#pragma once
// A started game for the diary and catalogue pages: the ad stand-in, fake sound clips, the
// ending scene registered, and a stand-in stall scene with a page layer to open pages in.
// Master data comes from the fixture file, reshaped per test.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/save_manager.hpp"
#include "scenes/ending/ending_scene.hpp"
#include "services/applovin_max_controller.hpp"
#include "support/stall_fixture.hpp"
#include "ui/pages/page_templates.hpp"

namespace menu_page_test {

class MenuPageTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        Yorrel::Ads::RegisterAdServices();
        StallGameTest::SetUp();
        StartServices();
        Halvo::Localize::LocalizeManager::SetLanguage(Yorrel::Json::Entity::Language::En);
        save = Yorrel::SaveManager::Instance();
        json = Yorrel::Json::JsonManager::Instance();
        ads = Yorrel::Ads::ApplovinMaxController::Instance();
        auto* sound = Yorrel::SoundManager::Instance();
        sound->ClipSes.clear();
        // One clip for each SE value, in order, so that a value used as an index finds the clip
        // named after it.
        for (int i = 0; i < static_cast<int>(Yorrel::SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(
                engine::AudioClip::Fake(SeName(static_cast<Yorrel::SoundManager::SE>(i)), 0.1));
        sound->ClipBgms.clear();
        for (int i = 0; i < static_cast<int>(Yorrel::SoundManager::BGM::Count); ++i)
            sound->ClipBgms.push_back(engine::AudioClip::Fake("bgm_" + std::to_string(i), 60));
        Yorrel::UI::PageTemplates::Clear();
        Yorrel::Scene::Ending::RegisterEndingScene();
        // The builder stores the new layer in the fixture each time the scene is loaded, so a
        // pointer kept from before a reload is out of date.
        engine::World::Get().RegisterScene("Stall", [this](engine::Scene&) {
            layer = &engine::Object::Create("PageLayer");
            layer->size = {720, 1280};
        });
        engine::World::Get().LoadScene("Stall", engine::LoadSceneMode::Single, true);
        // Lets the load finish, so `layer` is set before a test uses it.
        Frames(1);
        // A fresh copy for each test, so edits never reach the next one.
        data = Fixture();
        // Last, so that only sounds made by the test itself are counted.
        backend->audio.plays.clear();
    }
    void TearDown() override {
        Yorrel::UI::PageTemplates::Clear();
        StallGameTest::TearDown();
    }

    static nlohmann::json Fixture() {
        std::ifstream in(std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/good.json");
        return nlohmann::json::parse(in);
    }
    /// Replaces the master data with `data`.
    void Load() { ASSERT_TRUE(json->LoadFromText(0, data.dump(), "menu page fixture")); }
    /// A system text of the data under test, in all five languages alike.
    void SetSystemText(const std::string& key, const std::string& text) {
        // Changes the first entry with this key and stops; the lines after the loop are reached
        // only when there is none.
        for (auto& entry : data["system"])
            if (entry["id"] == key) {
                // Fills message_jp, message_cn and so on, so the text is the same whatever
                // language is set.
                for (const char* lang : {"jp", "cn", "tw", "kr", "en"})
                    entry[std::string("message_") + lang] = text;
                return;
            }
        // A key not in the data gets a new entry at the end of the list.
        nlohmann::json entry{{"id", key}};
        for (const char* lang : {"jp", "cn", "tw", "kr", "en"})
            entry[std::string("message_") + lang] = text;
        data["system"].push_back(entry);
    }
    void RemoveSystemText(const std::string& key) {
        auto& list = data["system"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["id"] == key) {
                // Erasing makes the iterator invalid, so the method returns at once. A key that is
                // not there leaves the data as it was.
                list.erase(it);
                return;
            }
    }

    static std::string SeName(Yorrel::SoundManager::SE se) {
        // The same name SetUp gives the clip, so a test can look for it in Played or PlayedCount.
        return "se_" + std::to_string(static_cast<int>(se));
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : backend->audio.plays) out.push_back(p.clip);
        return out;
    }
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        for (auto& p : backend->audio.plays) n += p.clip == clip ? 1 : 0;
        return n;
    }
    // Asks for the scene by name, so it answers false again once the ending is unloaded.
    static bool EndingShown() { return engine::World::Get().GetScene("Ending") != nullptr; }

    /// Builds a page in the layer and runs its first frame.
    engine::Object& Open(const std::function<engine::Object&(engine::Object*)>& build) {
        // The layer is passed in as the parent, so SetUp must have loaded the stall scene by now.
        engine::Object& page = build(layer);
        Frames(1);
        return page;
    }

    Yorrel::SaveManager* save = nullptr;
    Yorrel::Json::JsonManager* json = nullptr;
    Yorrel::Ads::ApplovinMaxController* ads = nullptr;
    // Owned by the scene, not by the fixture.
    engine::Object* layer = nullptr;
    // The working copy; it has no effect on the game until Load.
    nlohmann::json data;
};

}  // namespace menu_page_test
