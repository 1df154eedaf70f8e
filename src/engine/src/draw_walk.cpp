#include "draw_walk.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"

namespace engine {

std::vector<Object*> OrderedRoots() {
    std::vector<Object*> roots;
    World& w = World::Get();
    auto add = [&](const Scene& s) {
        for (auto& r : s.Roots()) roots.push_back(r.get());
    };
    add(w.PersistentScene());
    // Scenes in load order: an additive scene draws over the ones before it.
    w.ForEachScene([&](const Scene& s) { add(s); });
    std::stable_sort(roots.begin(), roots.end(), [](Object* a, Object* b) {
        const Canvas* ca = a->GetComponent<Canvas>();
        const Canvas* cb = b->GetComponent<Canvas>();
        return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
    });
    return roots;
}

namespace {
void DrawObject(Object& o, Renderer& r, const Affine2& parentWorld, float parentAlpha) {
    if (!o.ActiveSelf()) return;
    DrawContext ctx;
    ctx.world = parentWorld * o.LocalMatrix();
    ctx.alpha = parentAlpha;
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->Enabled()) ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    if (ctx.alpha <= 0.0f) return;
    for (auto& c : o.Components())
        if (c->Enabled()) c->Draw(r, ctx);
    const bool clip = o.GetComponent<RectMask>() != nullptr;
    if (clip) r.PushClip(ctx.world, o.LocalRect());
    for (size_t i = 0; i < o.Children().size(); ++i)
        DrawObject(*o.Children()[i], r, ctx.world, ctx.alpha);
    if (clip) r.PopClip();
}
}  // namespace

void DrawScene(Renderer& renderer) {
    for (Object* root : OrderedRoots()) DrawObject(*root, renderer, Affine2{}, 1.0f);
}

}  // namespace engine
