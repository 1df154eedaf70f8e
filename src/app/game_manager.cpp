/*
 * Runs the scene's start-up steps, then watches the back key every frame. A press opens the
 * confirmation menu, and a second press closes it again. Accepting the menu calls LoadTitle, which
 * saves before it changes the scene. The open menu is remembered in a static reference, so
 * LateUpdate checks that it is still alive before relying on it.
 */
#include "app/game_manager.hpp"

#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"

namespace Yorrel {

void GameManager::Start() { _systemInitializer.Initialize(); }

void GameManager::LateUpdate() {
    engine::Object* tabs = _tabCanvasLayerTransform.Get();
    if (!tabs || tabs->ChildCount() != 1) return;
    if (!Utility::IsDownBackKey()) return;
    engine::Object* popups = _popupLayer.Get();
    BackKeyMenu* shown = _backKeyMenu.Get();
    // A menu closed with No may still be reachable while it is being destroyed. Counting it as
    // gone lets a new press open a fresh menu instead of closing the dying one.
    if (shown && shown->GetObject().IsDestroying()) shown = nullptr;
    if (!shown && (!popups || popups->ChildCount() == 0)) {
        engine::Object* top = engine::World::Get().Find("TopCanvas");
        engine::Object& menuObject = _backKeyMenuTemplate(top);
        BackKeyMenu* menu = menuObject.GetComponent<BackKeyMenu>();
        _backKeyMenu = engine::Ref<BackKeyMenu>(menu);
        if (menu)
            menu->SetBackKeyMenu(UiKit::SystemText("RETURN_TITLE_TEXT"),
                                 engine::Bound(*this, &GameManager::LoadTitle));
    } else {
        // Also reached when some other popup is open and no menu is shown; the key then destroys
        // nothing here.
        if (shown) shown->GetObject().Destroy();
        _backKeyMenu.Reset();
    }
}

void GameManager::LoadTitle() {
    if (hideBanner) hideBanner();
    if (auto* save = SaveManager::Instance()) save->Save(true);
    engine::World::Get().LoadScene(SceneNames::Title);
    GetObject().Destroy();
}

}  // namespace Yorrel
