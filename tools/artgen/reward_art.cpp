/*
 * Paints three pictures, an offer dialog, a banner and a tip strip, straight onto a caller's
 * Canvas. Each Draw function works back to front, so later shapes cover earlier ones, and it takes
 * its main sizes from the canvas while margins and some positions stay fixed. Lantern and Coin are
 * local helpers that leave the path empty, so their calls can follow one another.
 */
#include "reward_art.hpp"

#include <cmath>

#include "figure.hpp"

namespace artgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

void Lantern(cairo_t* cr, double cx, double cy, double r) {
    Glow(cr, cx, cy, r * 2.2, Hex(0xFFB050, 0.35));
    Ellipse(cr, cx, cy, r * 0.8, r);
    FillShaded(cr, Hex(0xE8463A), Hex(0x7A1A12), 2, cy - r, cy + r);
    for (double k : {-0.45, 0.0, 0.45}) {
        cairo_new_path(cr);
        // The half-width of the ellipse at height k, so the ribs end on its edge. At k = 0.45 and
        // r = 24 it is 19.2 * 0.893, about 17.1.
        cairo_move_to(cr, cx - r * 0.8 * std::sqrt(1 - k * k), cy + k * r);
        cairo_line_to(cr, cx + r * 0.8 * std::sqrt(1 - k * k), cy + k * r);
        SetColor(cr, Hex(0x7A1A12, 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, cx - r * 0.35, cy - r * 1.15, r * 0.7, r * 0.2);
    cairo_rectangle(cr, cx - r * 0.35, cy + r * 0.95, r * 0.7, r * 0.2);
    SetColor(cr, Hex(0x2A1A10));
    cairo_fill(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
    Ellipse(cr, cx, cy, r, r);
    FillShaded(cr, Hex(0xFFD84A), Hex(0x8A5A00), 2.5, cy - r, cy + r);
    cairo_rectangle(cr, cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44);
    SetColor(cr, Hex(0x8A5A00));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}
}  // namespace

void DrawRewardDialog(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    SoftEllipseShadow(cr, w / 2, h - 16, w * 0.45, 14, 0.35);
    // The frame ends at h - 20 and the card inside it at h - 42. The gradient limits passed to
    // FillShaded repeat these edges and must move with them.
    RoundedRect(cr, 8, 40, w - 16, h - 60, 28);
    FillShaded(cr, Hex(0x6A2A1A), Hex(0x2A1008), 4, 40, h - 20, 0.15);
    RoundedRect(cr, 30, 62, w - 60, h - 104, 18);
    FillShaded(cr, Hex(0xFBF3E0), Hex(0xB08A5A), 3, 62, h - 42, 0.05);
    // A string of lanterns over the card.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 34);
    cairo_curve_to(cr, w * 0.3, 70, w * 0.7, 70, w - 40, 34);
    SetColor(cr, Hex(0x2A1A10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        const double t = (i + 0.5) / 5.0;
        const double x = 40 + t * (w - 80);
        // The first part is the string's own height at curve parameter t, since both control
        // points lie 36 below the ends and 3 * 36 = 4 * 27. The last 30 hangs the lantern under
        // it, so the middle one sits at 34 + 27 + 30 = 91.
        const double y = 34 + 4 * t * (1 - t) * 27 + 30;
        Lantern(cr, x, y, 24);
    }
    // The film frame of the offer, under the lanterns.
    const double fx = w / 2, fy = 190, fr = 62;
    Glow(cr, fx, fy, fr * 1.6, Hex(0xFFD66E, 0.45));
    RoundedRect(cr, fx - fr, fy - fr * 0.7, fr * 2, fr * 1.4, 14);
    FillOutlined(cr, Hex(0xFFB547), Hex(0x8E2A1E), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, fx + fr * 0.42, fy);
    cairo_line_to(cr, fx - fr * 0.28, fy - fr * 0.42);
    cairo_line_to(cr, fx - fr * 0.28, fy + fr * 0.42);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    Twinkle(cr, fx + fr * 1.35, fy - fr * 0.6, 12, Hex(0xFFC040));
    Twinkle(cr, fx - fr * 1.4, fy + fr * 0.5, 9, Hex(0xFFC040));
}

void DrawFeverBanner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Glow(cr, w / 2, h / 2, w * 0.5, Hex(0xFFC040, 0.35));
    // A ribbon with swallow-tailed ends.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 30);
    cairo_line_to(cr, w - 6, 30);
    cairo_line_to(cr, w - 40, h / 2 + 8);
    cairo_line_to(cr, w - 6, h - 22);
    cairo_line_to(cr, 6, h - 22);
    cairo_line_to(cr, 40, h / 2 + 8);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xD8302A), Hex(0x6A0E0A), 4, 30, h - 22, 0.2);
    for (double y : {40.0, h - 32}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 52, y);
        cairo_line_to(cr, w - 52, y);
        SetColor(cr, Hex(0xFFD84A));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 9; ++i) {
        // Nine points 40 degrees apart on an ellipse; the size argument cycles through 8, 11 and
        // 14.
        const double a = i * 2 * kPi / 9;
        Twinkle(cr, w / 2 + std::cos(a) * w * 0.46, h / 2 + std::sin(a) * h * 0.46, 8 + (i % 3) * 3,
                Hex(0xFFF0B0));
    }
}

void DrawFeverMoney(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 40, 14, w - 80, h - 28, (h - 28) / 2);
    FillShaded(cr, Hex(0xFFF0C0), Hex(0xB07A10), 3, 14, h - 14, 0.1);
    // Painted after the ribbon, whose rounded ends start 40 in from each side, so the coins cover
    // its tips.
    Coin(cr, 46, h / 2, h * 0.38);
    Coin(cr, w - 46, h / 2, h * 0.38);
}

}  // namespace artgen
