#include "draw_walk.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "frame_signature.hpp"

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

struct CachedLayerAccess {
    static std::unique_ptr<LayerPicture>& Picture(CachedLayer& l) { return l._picture; }
    static uint64_t& Signature(CachedLayer& l) { return l._signature; }
    static uint64_t& CheckedIn(CachedLayer& l) { return l._checkedIn; }
    static void Composed(CachedLayer& l) { ++l._composes; }
};

namespace {
// The frame being drawn (see DrawScene); 0 outside a frame of parts.
uint64_t g_frame = 0;

void DrawObject(Object& o, Renderer& r, const Affine2& parentWorld, float parentAlpha);

// What the object draws itself and its children, once the context is known.
void DrawContent(Object& o, Renderer& r, const DrawContext& ctx) {
    for (auto& c : o.Components())
        if (c->Enabled()) c->Draw(r, ctx);
    const bool clip = o.Parts().mask != nullptr;
    if (clip) r.PushClip(ctx.world, o.LocalRect());
    for (size_t i = 0; i < o.Children().size(); ++i)
        DrawObject(*o.Children()[i], r, ctx.world, ctx.alpha);
    if (clip) r.PopClip();
}

// Draws a cached layer as its picture, composing it first when what it holds changed.
// False when the renderer keeps no pictures.
bool DrawCached(CachedLayer& layer, Object& o, Renderer& r, const DrawContext& ctx) {
    // The picture holds the subtree in the object's own space at full opacity; the
    // object's place and fade are applied when the picture is drawn.
    DrawContext inner;
    const Rect rect = o.LocalRect();
    auto& picture = CachedLayerAccess::Picture(layer);
    uint64_t& checked = CachedLayerAccess::CheckedIn(layer);
    // Found up to date in an earlier part of this frame: nothing has changed since.
    if (g_frame != 0 && checked == g_frame && picture &&
        r.DrawLayer(*picture, ctx.world, rect, ctx.alpha))
        return true;
    checked = g_frame;
    FrameSignature sum(r);
    sum.Mix(rect);
    sum.Mix(layer.opaque);
    DrawContent(o, sum, inner);
    uint64_t& last = CachedLayerAccess::Signature(layer);
    const bool fresh = picture && last == sum.Value();
    if (fresh && r.DrawLayer(*picture, ctx.world, rect, ctx.alpha)) return true;
    if (!r.BeginLayer(picture, rect, layer.opaque)) return false;
    DrawContent(o, r, inner);
    r.EndLayer();
    last = sum.Value();
    CachedLayerAccess::Composed(layer);
    return r.DrawLayer(*picture, ctx.world, rect, ctx.alpha);
}

void DrawObject(Object& o, Renderer& r, const Affine2& parentWorld, float parentAlpha) {
    if (!o.ActiveSelf()) return;
    DrawContext ctx;
    ctx.world = parentWorld * o.LocalMatrix();
    ctx.alpha = parentAlpha;
    const Object::DrawParts& parts = o.Parts();
    for (CanvasGroup* g : parts.groups)
        if (g->Enabled()) ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    if (ctx.alpha <= 0.0f) return;
    if (CachedLayer* layer = parts.layer;
        layer && layer->Enabled() && r.KeepsLayers() && DrawCached(*layer, o, r, ctx))
        return;
    DrawContent(o, r, ctx);
}
}  // namespace

void DrawScene(Renderer& renderer, uint64_t frame) {
    g_frame = frame;
    for (Object* root : OrderedRoots()) DrawObject(*root, renderer, Affine2{}, 1.0f);
    g_frame = 0;
}

}  // namespace engine
