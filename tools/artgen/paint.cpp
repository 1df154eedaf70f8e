/*
 * Provides colour arithmetic, a seeded number source, a cairo picture and a set of shape helpers
 * for scene painters to combine. Ellipse, RoundedRect and Blob only add to the current path;
 * FillShaded and FillOutlined then paint and consume it, while Glow, SoftEllipseShadow and Shine
 * build and paint a path of their own. The helpers work on the shared state of the cairo context,
 * so a source or line width left by one of them, such as FillShaded, stays in force until it is
 * replaced.
 */
#include "paint.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

Rgb Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgb Shade(const Rgb& c, double k) {
    // The target keeps c's alpha, so shading never changes opacity. With k = -0.5 a channel of 0.8
    // is mixed halfway to 0 and becomes 0.4.
    Rgb target = k >= 0 ? Rgb{1, 1, 1, c.a} : Rgb{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(k));
}

Rgb WithAlpha(const Rgb& c, double a) { return {c.r, c.g, c.b, a}; }

std::uint64_t Rng::Next() {
    // Each shift-xor step is reversible, so a nonzero state never becomes zero; a zero state would
    // repeat forever.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
}

double Rng::Range(double a, double b) {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the
    // fraction stays below 1.
    return a + (b - a) * (static_cast<double>(Next() >> 11) / 9007199254740992.0);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::WritePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void SetColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo_arc would draw a line from the current point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring here keeps the path but drops the scaling, so a later stroke has an even width all
    // round.
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that the corner arcs can't overlap: a 40 by 10
    // box with r = 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

void FillShaded(cairo_t* cr, const Rgb& base, const Rgb& outline, double outlineWidth, double y0,
                double y1, double light) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    // With light 0.22 the top goes 22% towards white and the bottom 19.8% towards black; the plain
    // base colour sits 45% of the way down.
    Rgb top = Shade(base, light), bottom = Shade(base, -light * 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void FillOutlined(cairo_t* cr, const Rgb& fill, const Rgb& outline, double outlineWidth) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void Glow(cairo_t* cr, double x, double y, double radius, const Rgb& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // The arc is added to the current path, so callers must come here with an empty one.
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void SoftEllipseShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Shine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double alpha) {
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Moves the midpoint sideways by 15% of the length. From (0,0) to (100,0) the shared control
    // point is (50,15), and the curve bows by 11.25.
    double mx = (x0 + x1) / 2 - (y1 - y0) * 0.15, my = (y0 + y1) / 2 + (x1 - x0) * 0.15;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double wobble, Rng& rng) {
    // One factor per point; n must be positive because pt takes its index modulo n.
    std::vector<double> k(n);
    for (auto& v : k) v = 1.0 + rng.Range(-wobble, wobble);
    auto pt = [&](int i, double& x, double& y) {
        double a = 2 * M_PI * i / n;
        // Wraps neighbours round the ring: with n = 6, index -1 reads factor 5 and index 7 reads
        // factor 1.
        x = cx + std::cos(a) * rx * k[(i % n + n) % n];
        y = cy + std::sin(a) * ry * k[(i % n + n) % n];
    };
    double x0, y0;
    pt(0, x0, y0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    for (int i = 0; i < n; ++i) {
        // Catmull-Rom through the wobbled points, as cubic Béziers.
        double xa, ya, xb, yb, xc, yc, xd, yd;
        pt(i - 1, xa, ya);
        pt(i, xb, yb);
        pt(i + 1, xc, yc);
        pt(i + 2, xd, yd);
        cairo_curve_to(cr, xb + (xc - xa) / 6, yb + (yc - ya) / 6, xc - (xd - xb) / 6,
                       yc - (yd - yb) / 6, xc, yc);
    }
    cairo_close_path(cr);
}

}  // namespace artgen
