#include "main/help/ui_controller.hpp"

#include "app/scene_holder.hpp"
#include "app/utility.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "main/help/help_manager.hpp"
#include "save/save_manager.hpp"
#include "ui/pages/horizontal_dotted_arrow.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::Scene::Main::Help {
using namespace engine;

void UIController::Start() {
    UI::ScrollRectSnap* snap = GetObject().GetComponent<UI::ScrollRectSnap>();
    _snap = Ref<UI::ScrollRectSnap>(snap);
    if (!snap) return;
    if (ScrollRect* scroll = snap->Scroll())
        if (Object* content = scroll->content.Get()) snap->HorizontalPages = content->ChildCount();
}

void UIController::Update() {
    UI::ScrollRectSnap* snap = _snap.Get();
    ScrollRect* scroll = snap ? snap->Scroll() : nullptr;
    if (Utility::IsDownBackKey()) {
        Log::Info("backkey");
        Object* intro = _awakeWindow.Get();
        if (!intro || !intro->ActiveSelf()) {
            const int page = snap ? snap->GetCurrentHorizontalIndex() : 0;
            if (page == 0) {
                if (intro) intro->SetActive(true);
            } else if (UI::HorizontalDottedArrow* arrows = _horizontalDottedArrow.Get()) {
                arrows->ScrollToPreviousPage();
            }
        } else if (!_isFromConfigWindow) {
            World::Get().LoadScene(SceneNames::Title);
        } else if (Object* up = GetObject().Parent(); up && up->Parent()) {
            up->Parent()->Destroy();
        }
    }
    if (scroll && scroll->HorizontalNormalizedPosition() > LAST_PAGE_POSITION) Exit();
}

void UIController::Exit() {
    // Once: the last page stays reached on every frame until the window is gone.
    if (_exiting) return;
    _exiting = true;
    // The window is part of the stall's own scene, so leaving it closes the window rather
    // than unloading a scene (that would take the stall with it).
    if (HelpManager* manager = GetObject().GetComponentInParent<HelpManager>())
        manager->Close();
    else
        GetObject().Destroy();
}

void UIController::DestroyCallback() {
    if (SaveData::SaveManager* save = SaveData::SaveManager::Instance()) save->FirstLaunch();
}

}  // namespace Yorrel::Scene::Main::Help
