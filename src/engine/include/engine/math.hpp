#pragma once
// Small 2D math for layout and drawing. Canvas units: the design canvas is 720x1280 with
// its origin at the centre and y pointing up.
#include <cmath>
#include <cstdint>

namespace engine {

/// A point or a vector in canvas units.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    /// Euclidean length.
    float Length() const { return std::sqrt(x * x + y * y); }
    /// a at t = 0, b at t = 1, on the straight line (t is not clamped).
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

/// RGBA, each 0..1 (not premultiplied).
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB and an alpha in 0..1.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
};

/// An axis-aligned rectangle in some object's local space.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner (y up)
    /// True for points inside or on the edge.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

/// A rectangle of whole pixels, x, y from the top-left (y down), as a backend draws them.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(w) * h; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    /// True when o lies wholly inside (an empty o lies inside anything).
    bool Contains(const PixelRect& o) const {
        return o.Empty() ||
               (o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom());
    }
    /// The smallest rectangle holding both (an empty one adds nothing).
    PixelRect United(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        const int l = x < o.x ? x : o.x, t = y < o.y ? y : o.y;
        const int r = Right() > o.Right() ? Right() : o.Right();
        const int b = Bottom() > o.Bottom() ? Bottom() : o.Bottom();
        return {l, t, r - l, b - t};
    }
    /// What both cover; empty when they do not meet.
    PixelRect Intersected(const PixelRect& o) const {
        const int l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        const int r = Right() < o.Right() ? Right() : o.Right();
        const int b = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool operator==(const PixelRect&) const = default;
};

/// Affine 2D transform: p' = [a c; b d] p + (tx, ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// A move by t.
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// A scale about the origin.
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// A counter-clockwise turn about the origin.
    static Affine2 RotateDegrees(float deg) {
        const float r = deg * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// This after o (applies o first).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// Transforms a point.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Transforms a direction (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The inverse; identity for a degenerate transform.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {};
        const float id = 1.0f / det;
        const float na = d * id, nb = -b * id, nc = -c * id, nd = a * id;
        return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
    }
    /// Length of the transformed x axis.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    /// Length of the transformed y axis.
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    /// Turn of the transformed x axis, degrees counter-clockwise.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
};

}  // namespace engine
