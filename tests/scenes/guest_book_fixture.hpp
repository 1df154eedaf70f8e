/*
 * Tests drive the real page through injected taps and keys and then look at its controllers, the
 * save records, the played sounds and the log. SetUp starts the services and points the resources
 * at generated pictures. A test then puts guests and complaints into the save with Meet and Hear,
 * and Open builds the page and stores plain pointers to its controllers. Those pointers hold only
 * until the layer is destroyed, so a test that opens the page twice destroys the layer, runs a
 * frame and calls Open again.
 */
#pragma once
// A started game with the ad stand-in, fake sound clips, the fixture cast (characters 1..3,
// complaints of 1..3, farewell conversations 102 and 201), small pictures for every path
// the guest book loads, and the page opened in a page layer.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/png.hpp"
#include "engine/resources.hpp"
#include "engine/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/save_manager.hpp"
#include "scenes/guest/detail_view_controller.hpp"
#include "scenes/guest/guchi_list_controller.hpp"
#include "scenes/guest/guchi_view_controller.hpp"
#include "scenes/guest/guest_book_page.hpp"
#include "scenes/guest/guest_button_controller.hpp"
#include "scenes/guest/guest_container_controller.hpp"
#include "scenes/guest/ui_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "support/stall_fixture.hpp"
#include "ui/pages/page_templates.hpp"

namespace guestbook_test {

namespace fs = std::filesystem;

/// Pictures of every path the page loads for the fixture cast, each 8 wide and of a
/// height of its own, so a test can tell which one an image shows.
inline fs::path PictureRoot() {
    // Written once per process, on the first call. The process id in the folder name keeps test
    // runs going on at the same time out of each other's files.
    static const fs::path root = [] {
        const fs::path r =
            fs::temp_directory_path() / ("oden_guestbook_pictures_" + std::to_string(::getpid()));
        // Height 10 belongs to the silhouette shown in place of a guest who is not met yet.
        std::vector<std::pair<std::string, int>> pictures = {{"Common/Textures/chara/ch5_00", 10}};
        for (int id = 1; id <= 3; ++id) {
            pictures.emplace_back("Common/Textures/chara/cell" + std::to_string(id), 10 + id);
            pictures.emplace_back("Common/Textures/oden/od3_0" + std::to_string(id), 20 + id);
            for (int level = 1; level <= 4; ++level) {
                const std::string n = std::to_string(id) + "_0" + std::to_string(level);
                // Guest 1 at level 3 gets a bg picture of height 100 + 10 + 3 = 113 and a ch
                // picture of 213. The bg heights run from 111 to 134 and the ch heights from 211
                // to 234, so a wrong folder, guest or level shows up as a wrong number.
                pictures.emplace_back("Common/Textures/chara/bg" + n, 100 + 10 * id + level);
                pictures.emplace_back("Common/Textures/chara/ch" + n, 200 + 10 * id + level);
            }
        }
        for (int level = 1; level <= 4; ++level)
            pictures.emplace_back("En/Textures/system/level_0" + std::to_string(level), 30 + level);
        for (const auto& [path, height] : pictures) {
            const fs::path file = r / (path + ".png");
            fs::create_directories(file.parent_path());
            // Four bytes a pixel, so a row is 32 bytes, the stride passed to WritePng below.
            std::vector<uint8_t> px(static_cast<size_t>(8 * height * 4), 200);
            engine::WritePng(file.string(), 8, height, px.data(), 8 * 4);
        }
        return r;
    }();
    return root;
}

class GuestBookTest : public testsupport::StallGameTest {
protected:
    using Guest = Yorrel::SaveData::Entity::Guest;
    using Guchi = Yorrel::SaveData::Entity::Guchi;

    void SetUp() override {
        Yorrel::Ads::RegisterAdServices();
        StallGameTest::SetUp();
        // Set after the base set-up and before the services start; the first call of PictureRoot
        // also writes the pictures.
        engine::Resources::SetRoots({testsupport::FixtureAssetRoot(), PictureRoot()});
        StartServices();
        Halvo::Localize::LocalizeManager::SetLanguage(Yorrel::Json::Entity::Language::En);
        save = Yorrel::SaveManager::Instance();
        json = Yorrel::Json::JsonManager::Instance();
        ads = Yorrel::Ads::ApplovinMaxController::Instance();
        auto* sound = Yorrel::SoundManager::Instance();
        // The clips are placed by the number of their SE value, and each carries that number in
        // its name, so Played can be compared with SeName.
        sound->ClipSes.clear();
        for (int i = 0; i < static_cast<int>(Yorrel::SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(
                engine::AudioClip::Fake(SeName(static_cast<Yorrel::SoundManager::SE>(i)), 0.1));
        // Templates registered by an earlier test would otherwise still be there.
        Yorrel::UI::PageTemplates::Clear();
        logPath = (fs::temp_directory_path() / ("oden_guestbook_log_" + std::to_string(::getpid())))
                      .string();
        // Removed before logging starts, so LogText cannot find lines left by an earlier test of
        // this process.
        fs::remove(logPath);
        engine::Log::SetFile(logPath);
        // Comes last, so that sounds of the start-up do not count in Played.
        backend->audio.plays.clear();
    }
    void TearDown() override {
        engine::Log::SetFile("");
        fs::remove(logPath);
        Yorrel::UI::PageTemplates::Clear();
        StallGameTest::TearDown();
    }
    static std::string SeName(Yorrel::SoundManager::SE se) {
        return "se_" + std::to_string(static_cast<int>(se));
    }

    /// The fixture master data, changed by `edit` and loaded as scenario 0.
    void LoadData(const std::function<void(nlohmann::json&)>& edit) {
        // Read anew on each call, so edits of one call do not carry over to the next.
        std::ifstream in(std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/good.json");
        nlohmann::json data = nlohmann::json::parse(in);
        edit(data);
        // A failed assertion leaves only this helper; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(json->LoadFromText(0, data.dump(), "guest book data under test"));
    }
    void Meet(int id, Guest g) { save->Guests.Set(id, g); }
    // Stores the complaint alone. The guest's button reacts only once Meet has stored the guest
    // too.
    void Hear(int guestId, int guchiId, Guchi g) { save->Guchies[guestId].Set(guchiId, g); }

    /// Builds the page in a fresh layer and runs its first frame.
    void Open() {
        // A test destroys this layer itself when it wants to open the page again.
        layer = &engine::Object::Create("PageLayer");
        layer->size = {720, 1280};
        page = &Yorrel::Scene::Guest::BuildGuestBookPage(layer);
        ui = page->GetComponent<Yorrel::Scene::Guest::UIController>();
        grid = ui->guestContainer.Get();
        detail = ui->_detailView.Get();
        guchiView = ui->_guchiView.Get();
        Frames(1);
    }
    /// Opens the page and a met guest's details through a tap on the guest's button.
    void OpenDetail(int id) {
        Open();
        // Lets the page finish sliding in before the button is tapped.
        Frames(15);
        TapObject(Find(Name("GuestButton", id)));
    }
    // Tab 1 is the one shown on opening; tabs 2 to 4 hold the complaint lists of weights 0 to 2.
    void SwitchTo(int tab) { TapObject(Find("GuestTab" + std::to_string(tab))); }
    void TapObject(engine::Object* o) {
        ASSERT_NE(o, nullptr);
        // Goes in as input at the object's position instead of calling its button, so a disabled
        // button is tested as a player would meet it.
        engine::Input::InjectTap(o->WorldPosition());
        Frames(1);
    }
    void BackKey() {
        engine::Input::InjectKeyDown(engine::Key::Escape);
        Frames(1);
    }
    static std::string Name(const char* prefix, int id) {
        // Pads to two digits: 7 gives "GuestButton07" and 13 gives "GuestButton13".
        return prefix + std::string(id < 10 ? "0" : "") + std::to_string(id);
    }
    engine::Object* Find(const std::string& name) const { return engine::World::Get().Find(name); }
    Yorrel::Scene::Guest::GuchiListController* List(int weight) const {
        // The index is the weight, 0 to 2, which is the tab number less 2.
        return detail->guchiLists[weight].Get();
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        // Clip names in the order they were played, since the list was last cleared.
        for (auto& p : backend->audio.plays) out.push_back(p.clip);
        return out;
    }
    std::string LogText() const {
        std::ifstream in(logPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// Height of the picture an image shows (0: none).
    static int PictureHeight(const engine::Image* image) {
        return image && image->sprite ? static_cast<int>(image->sprite->Height()) : 0;
    }

    Yorrel::SaveManager* save = nullptr;
    Yorrel::Json::JsonManager* json = nullptr;
    Yorrel::Ads::ApplovinMaxController* ads = nullptr;
    // This and the pointers below are null until Open has run, and none of them owns its object.
    engine::Object* layer = nullptr;
    engine::Object* page = nullptr;
    Yorrel::Scene::Guest::UIController* ui = nullptr;
    Yorrel::Scene::Guest::GuestContainerController* grid = nullptr;
    Yorrel::Scene::Guest::DetailViewController* detail = nullptr;
    Yorrel::Scene::Guest::GuchiViewController* guchiView = nullptr;
    std::string logPath;
};

}  // namespace guestbook_test
