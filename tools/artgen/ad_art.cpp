/*
 * Paints the made-up advertisements and a house banner with cairo, one function per picture. Each
 * works from back to front: background first, then the scene, the texts, and a button or tag on
 * top, so the order of the calls is the stacking order. Positions mix fractions of the canvas size
 * with fixed pixel offsets, which ties each layout to the size it is made for. Random details come
 * from generators with fixed seeds, so repeated runs draw the same numbers.
 */
#include "ad_art.hpp"

#include <cmath>

#include "fonts.hpp"

namespace artgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

// The parameter s is the tag's height; its width is 1.7 times that, and the text is centred at
// half of each. With s = 20 the tag is 34 by 20 and the text sits at (17, 10) inside it.
void AdTag(cairo_t* cr, double x, double y, double s) {
    RoundedRect(cr, x, y, s * 1.7, s, s * 0.2);
    FillOutlined(cr, Hex(0xFFD84A), Hex(0x6A4A00), 1.5);
    TextStyle t;
    t.size = s * 0.7;
    t.fill = Hex(0x3A2A00);
    DrawTextCentered(cr, "AD", x + s * 0.85, y + s * 0.5, t);
}

// Painted back to front: saucer, body, tea surface, steam. The surface is an ellipse at the height
// of the rim and as wide as the body, so it hides the body's straight top edge.
void Cup(cairo_t* cr, double cx, double cy, double r) {
    Ellipse(cr, cx, cy + r * 0.9, r * 1.3, r * 0.25);
    FillOutlined(cr, Hex(0xE8E2D0), Hex(0x5A4A3A), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.4);
    // Both control points lie at 0.9 r, but the curve only reaches three quarters of the way to
    // them: its lowest point is 0.25 × -0.4 + 0.75 × 0.9 = 0.575 r below cy.
    cairo_curve_to(cr, cx - r, cy + r * 0.9, cx + r, cy + r * 0.9, cx + r, cy - r * 0.4);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x6FA86A), Hex(0x2E4E2A), 2, cy - r * 0.4, cy + r * 0.8);
    Ellipse(cr, cx, cy - r * 0.4, r, r * 0.22);
    FillOutlined(cr, Hex(0xB8D88A), Hex(0x2E4E2A), 2);
    // Three wisps at -0.4 r, 0 and 0.4 r. Each bends first left and then right while rising from
    // 0.7 r to 1.5 r above the centre, as y grows downwards.
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * r * 0.4, cy - r * 0.7);
        cairo_curve_to(cr, cx + i * r * 0.4 - r * 0.2, cy - r * 1.0, cx + i * r * 0.4 + r * 0.2,
                       cy - r * 1.2, cx + i * r * 0.4, cy - r * 1.5);
        SetColor(cr, Hex(0xFFFFFF, 0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void Flower(cairo_t* cr, double cx, double cy, double r, const Rgb& petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        Ellipse(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45, r * 0.45);
        FillShaded(cr, petal, Shade(petal, -0.5), 2, cy - r, cy + r);
    }
    Ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    FillOutlined(cr, Hex(0xFFD84A), Hex(0x8A6A00), 2);
}
}  // namespace

void DrawAdBanner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    VerticalGradient(cr, 0, h, Hex(0xF4EBD2), Hex(0xDCCBA0));
    RoundedRect(cr, 2, 2, w - 4, h - 4, 10);
    // Filling with preserve keeps the path, so the border below can be stroked along the same
    // edge.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7A5A30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Cup(cr, 70, h / 2 + 6, 26);
    TextStyle title;
    title.size = 34;
    title.fill = Hex(0x2E4E2A);
    // A span of 330 centred on 300 runs from 135 to 465. That lies between the saucer, which ends
    // near 104, and the button, which starts at 490 on a 640-wide canvas.
    DrawTextCentered(cr, "Willow Tea House", 300, h / 2 - 14, title, 330);
    TextStyle sub;
    sub.size = 20;
    sub.bold = false;
    sub.fill = Hex(0x5A4A3A);
    DrawTextCentered(cr, "warm cups until midnight", 300, h / 2 + 22, sub, 330);
    RoundedRect(cr, w - 150, h / 2 - 24, 120, 48, 24);
    FillShaded(cr, Hex(0x4E8A4A), Hex(0x1E3E1A), 2, h / 2 - 24, h / 2 + 24);
    TextStyle go;
    go.size = 22;
    DrawTextCentered(cr, "Visit", w - 90, h / 2, go);
    AdTag(cr, 8, 6, 20);
}

void DrawAdInterstitial(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 0, 0, w, h, 28);
    VerticalGradient(cr, 0, h, Hex(0x9AD8F0), Hex(0xE8F6D8));
    cairo_fill(cr);
    // Rolling hills and a grid of garden plots, some in flower.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.42);
    cairo_curve_to(cr, w * 0.3, h * 0.34, w * 0.6, h * 0.48, w, h * 0.38);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x7CC06A), Hex(0x3A7A2A), 3, h * 0.35, h);
    // Centres four columns: at width 600, gx = (600 - 480) / 2 = 60. At height 1000 the three rows
    // run from 470 to 830 and end above the button at 870.
    const double cell = 120, gx = (w - cell * 4) / 2, gy = h * 0.47;
    Rng rng(7);
    const Rgb petals[4] = {Hex(0xF07A8A), Hex(0xFFFFFF), Hex(0xB08AF0), Hex(0xF0A040)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // An inset of 6 on each side leaves plots of 108 with gaps of 12 between them.
            RoundedRect(cr, gx + x * cell + 6, gy + y * cell + 6, cell - 12, cell - 12, 14);
            FillShaded(cr, Hex(0x9A6A40), Hex(0x5A3A1A), 3, gy + y * cell, gy + (y + 1) * cell);
            // Leaves four of the twelve plots bare, those where x + y is 1 or 4. A colour is drawn
            // from the generator only for a plot in flower, so changing this pattern also shifts
            // the colours of later plots. The remainder keeps the index within the four petals
            // even if the range were to return its upper end.
            if ((x + y) % 3 != 1)
                Flower(cr, gx + x * cell + cell / 2, gy + y * cell + cell / 2, 34,
                       petals[static_cast<int>(rng.Range(0, 4)) % 4]);
        }
    TextStyle title;
    title.size = 64;
    title.fill = Hex(0xFFFFFF);
    title.outline = Hex(0x2A5A7A);
    title.outlineWidth = 6;
    DrawTextCentered(cr, "Garden Swap", w / 2, h * 0.16, title, w - 60);
    TextStyle sub;
    sub.size = 30;
    sub.fill = Hex(0x2A4A5A);
    DrawTextCentered(cr, "match three blooms, grow a meadow", w / 2, h * 0.27, sub, w - 60);
    RoundedRect(cr, w / 2 - 170, h - 130, 340, 86, 43);
    FillShaded(cr, Hex(0xF0A040), Hex(0x8A4A10), 3, h - 130, h - 44);
    TextStyle play;
    play.size = 38;
    DrawTextCentered(cr, "Play free", w / 2, h - 87, play);
    AdTag(cr, 20, 18, 30);
}

void DrawAdVideo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    VerticalGradient(cr, 0, h * 0.55, Hex(0x3A2A6A), Hex(0xF0A070));
    cairo_rectangle(cr, 0, 0, w, h * 0.55);
    cairo_fill(cr);
    Glow(cr, w * 0.7, h * 0.5, 160, Hex(0xFFD080, 0.8));
    // At height 960 the sun spans y from about 439 to 559, across the horizon at 528. The river
    // painted next covers its lower part and that of the glow, so the sun looks half set; this
    // order must stay.
    Ellipse(cr, w * 0.7, h * 0.52, 60, 60);
    SetColor(cr, Hex(0xFFE0A0));
    cairo_fill(cr);
    VerticalGradient(cr, h * 0.55, h, Hex(0xC07A70), Hex(0x2A2A5A));
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    cairo_fill(cr);
    // Ripples get shorter and fainter towards the viewer. The opacity falls from 0.35 to 0.35 - 6
    // × 0.04 = 0.11 at the seventh; a tenth line would take it below zero.
    for (int i = 0; i < 7; ++i) {
        const double y = h * 0.6 + i * 48;
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2 + i * 12, y);
        cairo_line_to(cr, w * 0.8 - i * 8, y);
        SetColor(cr, Hex(0xFFE0B0, 0.35 - i * 0.04));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The paper boat.
    const double bx = w * 0.4, by = h * 0.68;
    // The hull narrows from 240 to 160 over 50 units, and the triangular sail stands on its top
    // edge. Drawn after the ripples, the boat hides those behind it.
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 120, by);
    cairo_line_to(cr, bx + 120, by);
    cairo_line_to(cr, bx + 80, by + 50);
    cairo_line_to(cr, bx - 80, by + 50);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF8F4EC), Hex(0x6A6A7A), 3, by, by + 50);
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 60, by);
    cairo_line_to(cr, bx, by - 110);
    cairo_line_to(cr, bx + 60, by);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xFFFFFF), Hex(0x6A6A7A), 3, by - 110, by);
    // A play mark in a ring: it is a video.
    Ellipse(cr, w / 2, h * 0.3, 70, 70);
    FillOutlined(cr, Hex(0x000000, 0.35), Hex(0xFFFFFF, 0.9), 5);
    cairo_new_path(cr);
    // The corners lie within about 41 units of the ring's centre, well inside its radius of 70.
    cairo_move_to(cr, w / 2 + 34, h * 0.3);
    cairo_line_to(cr, w / 2 - 22, h * 0.3 - 34);
    cairo_line_to(cr, w / 2 - 22, h * 0.3 + 34);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.95));
    cairo_fill(cr);
    TextStyle title;
    title.size = 46;
    title.outline = Hex(0x2A1A4A);
    title.outlineWidth = 5;
    DrawTextCentered(cr, "River Lights Festival", w / 2, h * 0.1, title, w - 60);
    cairo_rectangle(cr, 40, h - 36, w - 80, 10);
    SetColor(cr, Hex(0xFFFFFF, 0.3));
    cairo_fill(cr);
    // The progress bar is a faint full-width track with 40% of it drawn over in yellow: 256 of 640
    // units at width 720.
    cairo_rectangle(cr, 40, h - 36, (w - 80) * 0.4, 10);
    SetColor(cr, Hex(0xFFD84A));
    cairo_fill(cr);
    AdTag(cr, 24, h - 90, 30);
}

void DrawAdMRec(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    VerticalGradient(cr, 0, h, Hex(0xFFF4DA), Hex(0xF0D8A8));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // A stroke is centred on its path, so an inset of 1.5 makes the 3-wide border cover exactly
    // the outer 3 units instead of being cut in half at the canvas edge.
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    SetColor(cr, Hex(0x8A5A2A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Three loaves on a board.
    RoundedRect(cr, 60, h * 0.62, w - 120, 40, 12);
    FillShaded(cr, Hex(0xB07A4A), Hex(0x5A3A1A), 3, h * 0.62, h * 0.62 + 40);
    const double xs[3] = {w * 0.3, w * 0.5, w * 0.7};
    for (int i = 0; i < 3; ++i) {
        // The loaves shrink from 80 to 74 to 68 and overlap, each in front of the one to its left.
        // At height 500 their lower edge, 328, passes the board's top at 310, so they appear to
        // rest on it.
        Ellipse(cr, xs[i], h * 0.56, 80 - i * 6, 48);
        FillShaded(cr, Hex(0xE0A050), Hex(0x7A4A1A), 3, h * 0.56 - 48, h * 0.56 + 48, 0.3);
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, xs[i] + k * 26 - 10, h * 0.56 - 22);
            cairo_line_to(cr, xs[i] + k * 26 + 10, h * 0.56 + 10);
            SetColor(cr, Hex(0xFFE8B0, 0.9));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    }
    TextStyle title;
    title.size = 52;
    title.fill = Hex(0x7A3A1A);
    DrawTextCentered(cr, "Morning Crust Bakery", w / 2, h * 0.16, title, w - 60);
    TextStyle sub;
    sub.size = 28;
    sub.bold = false;
    sub.fill = Hex(0x5A3A1A);
    DrawTextCentered(cr, "fresh from the oven at six", w / 2, h * 0.3, sub, w - 60);
    RoundedRect(cr, w / 2 - 130, h - 92, 260, 64, 32);
    FillShaded(cr, Hex(0xC0502A), Hex(0x6A200A), 3, h - 92, h - 28);
    TextStyle go;
    go.size = 30;
    DrawTextCentered(cr, "Order now", w / 2, h - 60, go);
    AdTag(cr, 10, 10, 26);
}

void DrawHouseBanner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 0, 0, w, h, 24);
    VerticalGradient(cr, 0, h, Hex(0x2A1A3A), Hex(0x5A2A2A));
    cairo_fill(cr);
    Rng rng(11);
    for (int i = 0; i < 40; ++i) {
        Ellipse(cr, rng.Range(20, w - 20), rng.Range(20, h * 0.45), 2, 2);
        SetColor(cr, Hex(0xFFF0C0, rng.Range(0.3, 0.9)));
        cairo_fill(cr);
    }
    // Three lanterns: the studio's little games, one per light.
    const Rgb lights[3] = {Hex(0xF05A3A), Hex(0xF0B03A), Hex(0x5AB0F0)};
    for (int i = 0; i < 3; ++i) {
        // The lanterns hang at a quarter, half and three quarters of the width: 150, 300 and 450
        // on a 600-wide canvas.
        const double x = w * (0.25 + 0.25 * i), y = h * 0.46;
        Glow(cr, x, y, 90, WithAlpha(lights[i], 0.5));
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 110);
        cairo_line_to(cr, x, y - 62);
        SetColor(cr, Hex(0x1A1A1A));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The body is 62 tall on either side of y, so its top meets the cord's end at y - 62. The
        // two caps are drawn after it and hide the tips.
        Ellipse(cr, x, y, 48, 62);
        FillShaded(cr, lights[i], Shade(lights[i], -0.6), 3, y - 62, y + 62, 0.35);
        RoundedRect(cr, x - 26, y - 70, 52, 14, 4);
        FillOutlined(cr, Hex(0x2A1A1A), Hex(0x1A0A0A), 1);
        RoundedRect(cr, x - 26, y + 56, 52, 14, 4);
        FillOutlined(cr, Hex(0x2A1A1A), Hex(0x1A0A0A), 1);
    }
    TextStyle title;
    title.size = 54;
    title.fill = Hex(0xFFF0D0);
    title.outline = Hex(0x2A1010);
    title.outlineWidth = 5;
    DrawTextCentered(cr, "More little games", w / 2, h * 0.12, title, w - 60);
    RoundedRect(cr, w / 2 - 170, h - 104, 340, 72, 36);
    FillShaded(cr, Hex(0xF0B03A), Hex(0x7A4A0A), 3, h - 104, h - 32);
    TextStyle go;
    go.size = 34;
    go.fill = Hex(0x3A1A00);
    DrawTextCentered(cr, "See the store", w / 2, h - 68, go);
}

}  // namespace artgen
