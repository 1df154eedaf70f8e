#pragma once
// The top of a main screen for the popup and help tests: the page layer with the main
// view, the top canvas with the overlay layer, the game manager, and the popup part
// (queue, generator, diary badge controller, first-launch help) built as the scene does.
#include <algorithm>
#include <string>
#include <vector>

#include "app/game_manager.hpp"
#include "app/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "main/ending/ending_manager.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/main_scene.hpp"
#include "main/popup/popup_controller.hpp"
#include "main/popup/popup_manager.hpp"
#include "main/popup/popup_scene_part.hpp"
#include "save/save_manager.hpp"
#include "support/stall_fixture.hpp"

namespace popuptest {

using Yorrel::SoundManager;
using Yorrel::SaveData::SaveManager;
using Yorrel::Scene::Main::GameTimer;
using Yorrel::Scene::Main::Ending::EndingManager;
using Yorrel::Scene::Main::Event::Guest::GuestEventManager;
using Yorrel::Scene::Main::Event::Popup::PopupController;
using Yorrel::Scene::Main::Event::Popup::PopupManager;

class PopupTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        StallGameTest::SetUp();
        StartServices();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        PopupManager::ResetState();
        GuestEventManager::ResetState();
        EndingManager::ResetState();
        GameTimer::GuchiDuration = 10.0f;
        SoundManager* sound = SoundManager::Instance();
        sound->ClipSes.clear();
        for (int i = 0; i < static_cast<int>(SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(engine::AudioClip::Fake("se_" + std::to_string(i), 0.1));
        // An ordinary day: the help was read long ago.
        save->IsFirstLaunched = true;
        save->IsSaveInited = true;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        StallGameTest::TearDown();
    }

    /// Builds the screen and runs its first frame.
    void BuildScreen() {
        using engine::Object;
        {
            engine::World::BuildScope scope;
            Object& canvas = Object::Create("MainCanvas");
            canvas.size = {720, 1280};
            tabs = &Object::Create("TabCanvasLayer", &canvas);
            tabs->size = canvas.size;
            mainView = &Object::Create("MainView", tabs);
            mainView->size = canvas.size;
            top = &Object::Create("TopCanvas");
            top->size = canvas.size;
            others = &Object::Create("PopupLayer", top);
            others->size = canvas.size;
            Object& gm = Object::Create("GameManager");
            auto& manager = gm.AddComponent<Yorrel::GameManager>();
            manager._tabCanvasLayerTransform = engine::Ref<Object>(tabs);
            manager._popupLayer = engine::Ref<Object>(others);
            Yorrel::Scene::Main::Event::Popup::BuildPopupScenePart({*mainView, *top, gm});
        }
        Frames(1);
    }

    /// The popup on screen (active, not yet removed), or null.
    static PopupController* Shown() {
        for (PopupController* p : engine::World::Get().FindObjectsOfType<PopupController>())
            if (!p->GetObject().IsDestroying()) return p;
        return nullptr;
    }
    static std::string ShownName() {
        PopupController* p = Shown();
        return p ? p->GetObject().Name() : std::string();
    }
    /// Taps the shown popup's close button as a player would.
    void TapClose() {
        engine::Object* close = engine::World::Get().Find("PopupCloseButton");
        ASSERT_NE(close, nullptr);
        engine::Input::InjectTap(close->WorldPosition());
        Frames(1);
    }
    /// Closes the shown popup and waits out its fade (unscaled).
    void CloseAndFade() {
        TapClose();
        Frames(40);
    }
    /// Effects played so far, by kind.
    std::vector<SoundManager::SE> Played() const {
        std::vector<SoundManager::SE> out;
        for (auto& p : backend->audio.plays)
            if (p.clip.rfind("se_", 0) == 0)
                out.push_back(static_cast<SoundManager::SE>(std::stoi(p.clip.substr(3))));
        return out;
    }
    int PlayedCount(SoundManager::SE se) const {
        auto v = Played();
        return static_cast<int>(std::count(v.begin(), v.end(), se));
    }

    SaveManager* save = nullptr;
    engine::Object* tabs = nullptr;
    engine::Object* mainView = nullptr;
    engine::Object* top = nullptr;
    engine::Object* others = nullptr;
};

}  // namespace popuptest
