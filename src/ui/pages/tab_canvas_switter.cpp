#include "ui/pages/tab_canvas_switter.hpp"

#include <string>

#include "app/sound_manager.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/pages/page_templates.hpp"
#include "ui/pages/tab_canvas_child.hpp"

namespace Yorrel::UI {
using namespace engine;

namespace {
/// The background may sit anywhere under the layer: a direct child would count as an open
/// page for the back key, so the stall keeps it inside its main view.
Object* FindBackgroundIn(Object* layer) {
    if (!layer) return nullptr;
    if (Object* direct = layer->Find(TabCanvasSwitter::BACKGROUND_CANVAS)) return direct;
    return layer->FindInChildren(TabCanvasSwitter::BACKGROUND_CANVAS);
}
}  // namespace

void TabCanvasSwitter::Start() { _backgroundCanvas = Ref<Object>(FindBackground()); }

Object* TabCanvasSwitter::FindBackground() const { return FindBackgroundIn(_tabCanvasObj.Get()); }

bool TabCanvasSwitter::IsPageOpen() const {
    const Object* layer = _tabCanvasObj.Get();
    if (!layer) return false;
    // One still sliding out counts too: its closing would hide the new page's background.
    for (const auto& child : layer->Children())
        if (child->GetComponent<TabCanvasChild>()) return true;
    return false;
}

void TabCanvasSwitter::OnLoadPage() {
    Object* layer = _tabCanvasObj.Get();
    auto build = _canvasTemplate;
    if (!build)
        if (const auto* registered = PageTemplates::Find(page)) build = *registered;
    if (!layer || !build) {
        // Pages arrive one by one; an entry without one stays a quiet button.
        Log::Info("menu entry " + Name() + ": no page to open (page " +
                  std::to_string(static_cast<int>(page)) + ")");
        return;
    }
    // One page at a time: a tap while a page opens or slides away changes nothing.
    if (IsPageOpen()) {
        Log::Info("menu entry " + Name() + ": a page is already open");
        return;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);

    Object* background = _backgroundCanvas.Get();
    if (!background) background = FindBackground();
    if (background) {
        background->SetActive(true);
        // Over whatever was added beside it since.
        background->SetAsLastSibling();
        if (auto* group = background->GetComponent<CanvasGroup>()) group->alpha = 1.0f;
    }

    Object& created = build(layer);
    if (created.Parent() != layer) created.SetParent(layer);
    created.position = {0, 0};
    created.rotation = 0;

    TabCanvasChild* child = created.GetComponent<TabCanvasChild>();
    if (!child) return;
    // Held by the page, so they end with it; the layer is looked up again each time.
    child->AddSubscription(
        child->OnActiveChanged().Subscribe(Bound(_tabCanvasObj, [](Object& pageLayer, bool active) {
            if (active) return;
            if (Object* bg = FindBackgroundIn(&pageLayer)) bg->SetActive(false);
        })));
    child->AddSubscription(child->OnFadeoutChanged().Subscribe(
        Bound(_tabCanvasObj, [](Object& pageLayer, bool fading) {
            if (!fading) return;
            if (Object* bg = FindBackgroundIn(&pageLayer))
                if (auto* group = bg->GetComponent<CanvasGroup>()) group->alpha = 0.0f;
        })));
}

}  // namespace Yorrel::UI
