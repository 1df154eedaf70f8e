#pragma once
// Small drawing vocabulary on top of cairo: colours, soft shapes with outlines, glows and
// shadows. Everything here is deterministic: no randomness beyond the seeded Rng below.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Colour from 0xRRGGBB and an opacity.
Rgb Hex(std::uint32_t rgb, double alpha = 1.0);
/// Linear mix, t = 0 gives a, t = 1 gives b.
Rgb Mix(const Rgb& a, const Rgb& b, double t);
/// Brighter (k > 0) or darker (k < 0) towards white or black.
Rgb Shade(const Rgb& c, double k);
Rgb WithAlpha(const Rgb& c, double a);

/// Deterministic generator (xorshift), for scattered details like stars or speckles.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        if (s_ == 0) s_ = 1;
    }
    std::uint64_t Next();
    /// Uniform in [a, b).
    double Range(double a, double b);

private:
    std::uint64_t s_;
};

/// An ARGB picture with a drawing context. Owns both.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes the picture as PNG; false when the file could not be written.
    bool WritePng(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void SetColor(cairo_t* cr, const Rgb& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds an ellipse as a new sub-path (the current transform is left as it was).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Vertical gradient from top colour to bottom colour over [y0, y1]; becomes the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
/// Fills the current path with a soft top-lit gradient of the base colour and strokes it
/// with an outline; the path is consumed.
void FillShaded(cairo_t* cr, const Rgb& base, const Rgb& outline, double outlineWidth, double y0,
                double y1, double light = 0.22);
/// Fills the current path flat and strokes it; the path is consumed.
void FillOutlined(cairo_t* cr, const Rgb& fill, const Rgb& outline, double outlineWidth);
/// Radial glow: colour at the centre fading to transparent at radius.
void Glow(cairo_t* cr, double x, double y, double radius, const Rgb& c);
/// A blurred-looking drop shadow of an ellipse (stacked transparent ellipses).
void SoftEllipseShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
/// Small white highlight stroke (shine) from (x0,y0) to (x1,y1) with a slight bow.
void Shine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double alpha);
/// A closed blob through n points on an ellipse, each radius wobbled by the rng.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double wobble, Rng& rng);

}  // namespace artgen
