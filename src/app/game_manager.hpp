#pragma once
// The stall scene's manager: runs the scene's start-up once, opens the return-to-title
// menu on the back key while only the main view is open, and leads back to the title.
#include <functional>
#include <vector>

#include "app/back_key_menu.hpp"
#include "data/singleton_service.hpp"

namespace Yorrel {

/// The main scene's own start-up steps, run once in order when the scene starts.
class SystemInitializer {
public:
    std::vector<std::function<void()>> steps;
    void Initialize() {
        for (auto& s : steps) s();
    }
};

class GameManager : public SingletonService<GameManager> {
public:
    SystemInitializer _systemInitializer;
    /// Parent of the open page layers; one child means only the main view is open.
    engine::Ref<engine::Object> _tabCanvasLayerTransform;
    /// Parent of the open popups.
    engine::Ref<engine::Object> _popupLayer;
    std::function<engine::Object&(engine::Object* parent)> _backKeyMenuTemplate =
        BackKeyMenu::Create;
    static inline engine::Ref<BackKeyMenu> _backKeyMenu;

    /// Hides the banner, saves everything, loads the title and removes this manager.
    void LoadTitle();

    void Start() override;
    void LateUpdate() override;

    /// Hook the ad layer sets to hide its banner (none until ads exist).
    static inline std::function<void()> hideBanner;

protected:
    void OnCreateService() override { RemoveIfDuplicate(); }
};

}  // namespace Yorrel
