/*
 * Prepares a running game for the gauge and pot tests. SetUp runs the base fixture and
 * StartServices before it fetches the save, JSON and sound managers, so a derived fixture must
 * call it before using those pointers. LoadFoods and AddPotPictures are optional steps that
 * replace the master data's foods and add picture files, and Played reads back the clips the audio
 * backend has recorded.
 */
#pragma once
// A started game for the money and pot tests: services, fresh class-wide values, fake
// sound clips, and helpers for master data with chosen foods and for pot pictures.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "data/master_data_fixtures.hpp"
#include "engine/audio.hpp"
#include "engine/png.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/texture.hpp"
#include "main/coin/coin_controller.hpp"
#include "main/oden/oden_gauge_controller.hpp"
#include "main/oden/oden_pot_controller.hpp"
#include "main/popup/popup_manager.hpp"
#include "popup_reports.hpp"
#include "save/save_manager.hpp"
#include "support/stall_fixture.hpp"

namespace oden_test {

class StallTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        StallGameTest::SetUp();
        StartServices();
        save = Yorrel::SaveManager::Instance();
        json = Yorrel::Json::JsonManager::Instance();
        sound = Yorrel::SoundManager::Instance();
        // Clips are looked up by the number of their SE value, so the list is filled in that
        // order, and CoinClip builds its name from the same number.
        sound->ClipSes.clear();
        for (int i = 0; i < static_cast<int>(Yorrel::SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(engine::AudioClip::Fake("se_" + std::to_string(i), 0.2));
        // Drops whatever was played during the start, so that Played reports the test's own
        // sounds.
        backend->audio.plays.clear();
    }

    struct FoodSpec {
        int id;
        int releaseConditions;
    };
    /// Replaces the fixture's foods by these, in this file order.
    void LoadFoods(const std::vector<FoodSpec>& foods) {
        std::ifstream in(std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/good.json");
        nlohmann::json data = nlohmann::json::parse(in);
        // Copied before the list is emptied. Fields not overwritten below, in every new food, keep
        // the values of the file's first food.
        const nlohmann::json pattern = data["food"][0];
        data["food"] = nlohmann::json::array();
        for (const FoodSpec& f : foods) {
            nlohmann::json food = pattern;
            food["id"] = f.id;
            food["release_conditions"] = f.releaseConditions;
            for (const char* lang : {"jp", "cn", "tw", "kr", "en"}) {
                food[std::string("name_") + lang] = "food " + std::to_string(f.id) + " " + lang;
                food[std::string("detail_") + lang] =
                    "about food " + std::to_string(f.id) + " " + lang;
            }
            data["food"].push_back(food);
        }
        oden_test::KeepOnlyExistingFavorites(data);
        // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for a
        // fatal failure.
        ASSERT_TRUE(json->LoadFromText(0, data.dump(), "foods under test")) << json->LoadError();
    }

    /// A second asset root with the pot pictures of foods 1..3 (fresh and sinking).
    static void AddPotPictures() {
        namespace fs = std::filesystem;
        // The static initializer writes the files once per process, and the process id in the
        // folder name keeps test programs running side by side apart.
        static const fs::path root = [] {
            const fs::path r =
                fs::temp_directory_path() / ("oden_pot_pictures_" + std::to_string(::getpid()));
            fs::create_directories(r / "Common/Textures/oden");
            // Sixteen pixels of four bytes each; the 16 given to WritePng is the length of one row
            // in bytes.
            const std::vector<uint8_t> px(4 * 4 * 4, 200);
            for (int id = 1; id <= 3; ++id)
                for (int look = 1; look <= 2; ++look) {
                    char name[32];
                    std::snprintf(name, sizeof name, "od1_%02d_%02d.png", id, look);
                    engine::WritePng((r / "Common/Textures/oden" / name).string(), 4, 4, px.data(),
                                     16);
                }
            return r;
        }();
        engine::Resources::SetRoots({testsupport::FixtureAssetRoot(), root});
        // Textures looked up under the earlier roots must not be served from the cache, so it is
        // cleared after each change of roots.
        engine::Texture::ClearCache();
    }

    /// Clips played so far, by name.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : backend->audio.plays) out.push_back(p.clip);
        return out;
    }
    static std::string CoinClip() {
        return "se_" + std::to_string(static_cast<int>(Yorrel::SoundManager::SE::Coin));
    }

    Yorrel::SaveManager* save = nullptr;
    Yorrel::Json::JsonManager* json = nullptr;
    Yorrel::SoundManager* sound = nullptr;
    /// The discoveries reported during the test.
    popuptest::PopupReports announced;
};

}  // namespace oden_test
