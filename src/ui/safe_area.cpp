/*
 * Apply turns the safe area and the target's rectangle into fractions, clamps the one into the
 * other and writes size and position back. It changes nothing when a size it must divide by is not
 * positive.
 */
#include "ui/safe_area.hpp"

#include <algorithm>

#include "engine/object.hpp"

namespace Yorrel::UI {

void SafeArea::Apply() {
    engine::Object* o = target.Get();
    if (!o) o = &GetObject();
    if (screenSize.x <= 0 || screenSize.y <= 0) return;
    const engine::Rect screen{-screenSize.x / 2, -screenSize.y / 2, screenSize.x, screenSize.y};
    const engine::Rect safe = deviceSafeArea.value_or(screen);
    const engine::Vec2 safeMin{(safe.x - screen.x) / screen.w, (safe.y - screen.y) / screen.h};
    const engine::Vec2 safeMax{(safe.x + safe.w - screen.x) / screen.w,
                               (safe.y + safe.h - screen.y) / screen.h};

    const engine::Vec2 parent = o->Parent() ? o->Parent()->size : screenSize;
    if (parent.x <= 0 || parent.y <= 0) return;
    // Corners of the rectangle relative to the parent's lower-left corner, as fractions.
    const engine::Vec2 lo{o->position.x - o->pivot.x * o->size.x + parent.x / 2,
                          o->position.y - o->pivot.y * o->size.y + parent.y / 2};
    engine::Vec2 min{lo.x / parent.x, lo.y / parent.y};
    engine::Vec2 max{(lo.x + o->size.x) / parent.x, (lo.y + o->size.y) / parent.y};
    // On a 720 x 1280 screen whose top 80 units are unsafe, safeMax.y is 1200 / 1280 = 0.9375, so
    // a full-screen target's top edge drops from 1 to 0.9375.
    const engine::Vec2 clampedMin{std::clamp(min.x, safeMin.x, safeMax.x),
                                  std::clamp(min.y, safeMin.y, safeMax.y)};
    const engine::Vec2 clampedMax{std::clamp(max.x, safeMin.x, safeMax.x),
                                  std::clamp(max.y, safeMin.y, safeMax.y)};
    // Already inside: leave the layout exactly as built (no rounding drift).
    if (clampedMin == min && clampedMax == max) return;
    min = clampedMin;
    max = clampedMax;

    // Size comes first because the position is worked out from the new size: in that example 1200
    // high and, with a centred pivot, y = -640 + 600 = -40.
    o->size = {(max.x - min.x) * parent.x, (max.y - min.y) * parent.y};
    o->position = {min.x * parent.x - parent.x / 2 + o->pivot.x * o->size.x,
                   min.y * parent.y - parent.y / 2 + o->pivot.y * o->size.y};
}

}  // namespace Yorrel::UI
