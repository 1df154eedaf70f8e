#include "frame_damage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/texture.hpp"

namespace engine {
namespace {

// Pictures smaller than this hide too little to be worth checking against.
constexpr int64_t kMinCoverArea = 64 * 64;
constexpr size_t kMaxCovers = 16;
// Beyond this share of the canvas one whole frame is cheaper than many pieces.
constexpr double kWholeShare = 0.6;

int FloorInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

FrameDamage::FrameDamage(Renderer& measurer, int canvasWidth, int canvasHeight)
    : _measurer(measurer), _canvas{0, 0, canvasWidth, canvasHeight}, _sum(measurer) {}

void FrameDamage::Begin(Color clear) {
    _items.clear();
    _clips.clear();
    _sum.Reset();
    _sum.Mix(clear);
    _clear = _sum.Value();
}

PixelRect FrameDamage::Extent(const Affine2& world, Rect r, int margin) const {
    const float hw = _canvas.w * 0.5f, hh = _canvas.h * 0.5f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        const Vec2 q = world.Apply(p);
        x0 = std::min(x0, hw + q.x);
        x1 = std::max(x1, hw + q.x);
        y0 = std::min(y0, hh - q.y);
        y1 = std::max(y1, hh - q.y);
    }
    // Far outside the canvas (or not a number): nothing of it can show.
    if (!(x1 > -1e6f && y1 > -1e6f && x0 < 1e6f && y0 < 1e6f)) return {};
    return {FloorInt(x0) - margin, FloorInt(y0) - margin, CeilInt(x1) - FloorInt(x0) + 2 * margin,
            CeilInt(y1) - FloorInt(y0) + 2 * margin};
}

PixelRect FrameDamage::Bounds(const Affine2& world, Rect r, int margin) const {
    return Extent(world, r, margin).Intersected(_clips.empty() ? _canvas : _clips.back());
}

void FrameDamage::Add(PixelRect box, PixelRect cover) {
    // The clip a drawing goes through changes what it shows.
    if (!_clips.empty()) _sum.Mix(_clips.back());
    if (!cover.Empty()) cover = cover.Intersected(box);
    _items.push_back({_sum.Value(), box, cover});
}

void FrameDamage::DrawSprite(const Sprite& sprite, const Affine2& world, Rect r, Color tint) {
    if (!sprite.texture || tint.a <= 0.0f) return;
    _sum.Reset();
    _sum.DrawSprite(sprite, world, r, tint);
    // Smoothing reaches a pixel past the picture's edge.
    const PixelRect box = Bounds(world, r, 2);
    PixelRect cover;
    const Texture& t = *sprite.texture;
    const bool whole = sprite.rect.w <= 0 || sprite.rect.h <= 0 ||
                       (sprite.rect.x == 0 && sprite.rect.y == 0 &&
                        sprite.rect.w == static_cast<float>(t.Width()) &&
                        sprite.rect.h == static_cast<float>(t.Height()));
    if (whole && tint.a >= 1.0f && world.b == 0.0f && world.c == 0.0f && t.Width() > 0 &&
        t.Height() > 0) {
        const PixelRect core = _measurer.OpaquePart(t);
        if (core.Area() >= kMinCoverArea) {
            const float sx = r.w / t.Width(), sy = r.h / t.Height();
            const Rect inner{r.x + core.x * sx, r.y + r.h - core.Bottom() * sy, core.w * sx,
                             core.h * sy};
            const PixelRect out = Bounds(world, inner, 0);
            // Only the pixels it covers whole, away from its smoothed edge.
            cover = {out.x + 2, out.y + 2, out.w - 4, out.h - 4};
        }
    }
    Add(box, cover);
}

void FrameDamage::FillRect(const Affine2& world, Rect r, Color color) {
    if (color.a <= 0.0f) return;
    _sum.Reset();
    _sum.FillRect(world, r, color);
    const PixelRect box = Bounds(world, r, 1);
    PixelRect cover;
    if (color.a >= 1.0f && world.b == 0.0f && world.c == 0.0f)
        cover = {box.x + 2, box.y + 2, box.w - 4, box.h - 4};
    Add(box, cover);
}

void FrameDamage::DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                           Rect r, float alpha) {
    if (utf8.empty() || style.color.a * alpha <= 0.0f) return;
    _sum.Reset();
    _sum.DrawText(utf8, style, world, r, alpha);
    // The text is placed in its rectangle as the drawing renderer places it, and may stand
    // out of it; glyphs reach a little past their measured box.
    const Vec2 size = _measurer.MeasureText(utf8, style, style.wrap ? r.w : 0.0f);
    const float x = style.hAlign == HAlign::Left     ? r.x
                    : style.hAlign == HAlign::Center ? r.x + (r.w - size.x) * 0.5f
                                                     : r.x + r.w - size.x;
    const float y = style.vAlign == VAlign::Top      ? r.y + r.h - size.y
                    : style.vAlign == VAlign::Middle ? r.y + (r.h - size.y) * 0.5f
                                                     : r.y;
    const float x0 = std::min(r.x, x), y0 = std::min(r.y, y);
    const float x1 = std::max(r.x + r.w, x + size.x), y1 = std::max(r.y + r.h, y + size.y);
    const int margin = 2 + CeilInt(style.fontSize * 0.25f);
    Add(Bounds(world, Rect{x0, y0, x1 - x0, y1 - y0}, margin), {});
}

void FrameDamage::PushClip(const Affine2& world, Rect r) {
    // Whole pixels, as the drawing renderer clips; nested clips intersect.
    _clips.push_back(Bounds(world, r, 0));
}

void FrameDamage::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

bool FrameDamage::Compare(std::vector<PixelRect>& regions) {
    regions.clear();
    bool whole = !_previousValid || _clear != _previousClear;
    if (!whole) {
        const int n = static_cast<int>(_items.size()), m = static_cast<int>(_previous.size());
        // Pair each drawing with an identical one of the last frame, first come first served.
        _sorted.resize(m);
        for (int j = 0; j < m; ++j) _sorted[j] = {_previous[j].key, j};
        std::sort(_sorted.begin(), _sorted.end());
        _matchOld.assign(n, -1);
        _matchNew.assign(m, -1);
        for (int i = 0; i < n; ++i) {
            auto it = std::lower_bound(_sorted.begin(), _sorted.end(),
                                       std::pair<uint64_t, int>{_items[i].key, -1});
            for (; it != _sorted.end() && it->first == _items[i].key; ++it)
                if (_matchNew[it->second] < 0) {
                    _matchNew[it->second] = i;
                    _matchOld[i] = it->second;
                    break;
                }
        }
        // Of the pairs, the longest run kept in the same order stays; the others changed
        // places in the stack, which changes what shows where they overlap.
        _tails.clear();
        _tailIndex.clear();
        _parent.assign(n, -1);
        for (int i = 0; i < n; ++i) {
            const int j = _matchOld[i];
            if (j < 0) continue;
            const size_t k = std::lower_bound(_tails.begin(), _tails.end(), j) - _tails.begin();
            if (k > 0) _parent[i] = _tailIndex[k - 1];
            if (k == _tails.size()) {
                _tails.push_back(j);
                _tailIndex.push_back(i);
            } else {
                _tails[k] = j;
                _tailIndex[k] = i;
            }
        }
        _kept.assign(n, 0);
        for (int i = _tailIndex.empty() ? -1 : _tailIndex.back(); i >= 0; i = _parent[i])
            _kept[i] = 1;
        // Unchanged pictures that hide what is below them in both frames.
        struct Cover {
            int newIndex, oldIndex;
            PixelRect rect;
        };
        Cover covers[kMaxCovers];
        size_t coverCount = 0;
        for (int i = 0; i < n; ++i) {
            if (!_kept[i] || _items[i].cover.Area() < kMinCoverArea) continue;
            const Cover c{i, _matchOld[i], _items[i].cover};
            if (coverCount < kMaxCovers) {
                covers[coverCount++] = c;
                continue;
            }
            Cover* smallest = std::min_element(covers, covers + coverCount, [](auto& a, auto& b) {
                return a.rect.Area() < b.rect.Area();
            });
            if (smallest->rect.Area() < c.rect.Area()) *smallest = c;
        }
        // What of a box still shows past the covers above it: at most four strips round
        // each cover that meets it.
        auto visible = [&](const PixelRect& box, int index, bool inNew) {
            PixelRect pieces[16];
            size_t count = 1;
            pieces[0] = box;
            for (size_t c = 0; c < coverCount && count > 0; ++c) {
                if ((inNew ? covers[c].newIndex : covers[c].oldIndex) <= index) continue;
                const PixelRect& k = covers[c].rect;
                PixelRect next[16];
                size_t kept = 0;
                bool full = false;
                for (size_t p = 0; p < count && !full; ++p) {
                    const PixelRect& b = pieces[p];
                    const PixelRect in = b.Intersected(k);
                    const PixelRect strips[4] = {
                        in.Empty() ? b : PixelRect{b.x, b.y, b.w, in.y - b.y},
                        in.Empty() ? PixelRect{}
                                   : PixelRect{b.x, in.Bottom(), b.w, b.Bottom() - in.Bottom()},
                        in.Empty() ? PixelRect{} : PixelRect{b.x, in.y, in.x - b.x, in.h},
                        in.Empty() ? PixelRect{}
                                   : PixelRect{in.Right(), in.y, b.Right() - in.Right(), in.h}};
                    for (const PixelRect& s : strips) {
                        if (s.Empty()) continue;
                        if (kept == 16) {
                            full = true;
                            break;
                        }
                        next[kept++] = s;
                    }
                }
                if (full) continue;  // too finely cut: keep the pieces as they were
                std::copy(next, next + kept, pieces);
                count = kept;
            }
            for (size_t p = 0; p < count; ++p) regions.push_back(pieces[p]);
        };
        for (int i = 0; i < n; ++i)
            if (!_kept[i]) visible(_items[i].box, i, true);
        for (int j = 0; j < m; ++j) {
            const int i = _matchNew[j];
            if (i < 0 || !_kept[i]) visible(_previous[j].box, j, false);
        }
        Merge(regions);
        int64_t area = 0;
        for (const PixelRect& r : regions) area += r.Area();
        if (area > static_cast<int64_t>(kWholeShare * static_cast<double>(_canvas.Area())))
            whole = true;
    }
    _previous.swap(_items);
    _previousClear = _clear;
    _previousValid = true;
    if (whole) regions.assign(1, _canvas);
    return whole;
}

void FrameDamage::Merge(std::vector<PixelRect>& regions) const {
    // Each box joins the first region it meets, and a grown region may then meet others.
    std::vector<PixelRect> out;
    out.reserve(regions.size());
    for (PixelRect box : regions) {
        box = box.Intersected(_canvas);
        if (box.Empty()) continue;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < out.size(); ++k)
                if (!out[k].Intersected(box).Empty()) {
                    box = box.United(out[k]);
                    out[k] = out.back();
                    out.pop_back();
                    grew = true;
                    break;
                }
        }
        out.push_back(box);
    }
    // Too many pieces: join the two that waste the least when joined.
    while (out.size() > kMaxRegions) {
        size_t ba = 0, bb = 1;
        int64_t best = -1;
        for (size_t a = 0; a < out.size(); ++a)
            for (size_t b = a + 1; b < out.size(); ++b) {
                const int64_t waste = out[a].United(out[b]).Area() - out[a].Area() - out[b].Area();
                if (best < 0 || waste < best) {
                    best = waste;
                    ba = a;
                    bb = b;
                }
            }
        out[ba] = out[ba].United(out[bb]);
        out[bb] = out.back();
        out.pop_back();
    }
    regions.swap(out);
}

}  // namespace engine
