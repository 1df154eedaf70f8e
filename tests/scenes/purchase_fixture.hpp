/*
 * Sets up the game state the stocking-page tests share and opens that page for them. SetUp starts
 * the services, fills the sound list and leaves the play record empty; a test then calls
 * LoadFoods, adjusts the save (served foods, money) and calls Open, in that order, because the
 * page shows what the save holds when it comes up. Open stores the page and its controllers in raw
 * pointers that the other helpers use. Taps and sounds are checked through object names and clip
 * names.
 */
#pragma once
// A started game with the ad stand-in, chosen foods (id, cost, release threshold), fake
// sound clips, and the stocking page opened in a page layer.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "data/master_data_fixtures.hpp"
#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/coin/coin_controller.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/save_manager.hpp"
#include "scenes/purchase/food_button_controller.hpp"
#include "scenes/purchase/foods_container_controller.hpp"
#include "scenes/purchase/purchase_page.hpp"
#include "scenes/purchase/purchase_ui_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "support/stall_fixture.hpp"
#include "ui/pages/page_templates.hpp"

namespace purchase_test {

class PurchaseTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        // Must come before the ad controller's instance is fetched below.
        Yorrel::Ads::RegisterAdServices();
        StallGameTest::SetUp();
        StartServices();
        save = Yorrel::SaveManager::Instance();
        json = Yorrel::Json::JsonManager::Instance();
        ads = Yorrel::Ads::ApplovinMaxController::Instance();
        auto* sound = Yorrel::SoundManager::Instance();
        sound->ClipSes.clear();
        // One clip is pushed per enum value, in enum order, so a clip's index equals its SE value
        // and its name is "se_" plus that number. SeName rebuilds the same name for comparisons.
        for (int i = 0; i < static_cast<int>(Yorrel::SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(
                engine::AudioClip::Fake(SeName(static_cast<Yorrel::SoundManager::SE>(i)), 0.1));
        // The page templates are static and outlive a test, so they are cleared at both ends; a
        // page registered by one test would otherwise still open in the next.
        Reset();
        // Drops sounds played during start-up, so Played() reports just what the test caused.
        backend->audio.plays.clear();
    }
    void TearDown() override {
        Reset();
        StallGameTest::TearDown();
    }
    static void Reset() { Yorrel::UI::PageTemplates::Clear(); }
    static std::string SeName(Yorrel::SoundManager::SE se) {
        return "se_" + std::to_string(static_cast<int>(se));
    }

    /// Foods 1..costs.size() with these costs (and the money that releases each, 0 where
    /// not given), all released.
    void LoadFoods(const std::vector<int>& costs, const std::vector<int>& releaseAt = {}) {
        std::ifstream in(std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/good.json");
        nlohmann::json data = nlohmann::json::parse(in);
        // Copied before the array is emptied, so each new food keeps valid values in the fields
        // not set here.
        const nlohmann::json pattern = data["food"][0];
        data["food"] = nlohmann::json::array();
        save->ReleasedFoodIds.clear();
        for (size_t i = 0; i < costs.size(); ++i) {
            nlohmann::json food = pattern;
            const int id = static_cast<int>(i) + 1;
            food["id"] = id;
            food["cost_price"] = costs[i];
            // A shorter releaseAt is allowed: costs {60, 60} with none given yields 0 for both.
            food["release_conditions"] = i < releaseAt.size() ? releaseAt[i] : 0;
            data["food"].push_back(food);
            save->ReleasedFoodIds.push_back(id);
        }
        oden_test::KeepOnlyExistingFavorites(data);
        ASSERT_TRUE(json->LoadFromText(0, data.dump(), "foods under test")) << json->LoadError();
    }

    /// Builds the page in a fresh layer and runs its first frame.
    void Open() {
        // Every call makes a new layer and overwrites the stored pointers. A test that opens pages
        // in a loop destroys the old page itself.
        layer = &engine::Object::Create("PageLayer");
        layer->size = {720, 1280};
        page = &Yorrel::Scene::Purchase::BuildPurchasePage(layer);
        ui = page->GetComponent<Yorrel::Scene::Purchase::PurchaseUIController>();
        foods = ui->foodsContainer.Get();
        Frames(1);
    }
    Yorrel::Scene::Purchase::FoodButtonController* Button(int id) const {
        return foods->ButtonOf(id);
    }
    engine::Object* Find(const std::string& name) const { return engine::World::Get().Find(name); }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : backend->audio.plays) out.push_back(p.clip);
        return out;
    }

    Yorrel::SaveManager* save = nullptr;
    Yorrel::Json::JsonManager* json = nullptr;
    Yorrel::Ads::ApplovinMaxController* ads = nullptr;
    // This and the pointers below stay null until Open() has run, and dangle once the page is
    // destroyed.
    engine::Object* layer = nullptr;
    engine::Object* page = nullptr;
    Yorrel::Scene::Purchase::PurchaseUIController* ui = nullptr;
    Yorrel::Scene::Purchase::FoodsContainerController* foods = nullptr;
};

}  // namespace purchase_test
