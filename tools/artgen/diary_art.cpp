#include "diary_art.hpp"

#include <cmath>

#include "fonts.hpp"

namespace artgen {
namespace {
const Rgb kPaper = Hex(0xFBF3E2), kPaperShade = Hex(0xF1E4C8), kRule = Hex(0x9DB4D8);
const Rgb kMargin = Hex(0xD23A2C), kWood = Hex(0x8A5530), kWoodDark = Hex(0x4A2C18),
          kAmber = Hex(0xFFB547);
}  // namespace

void DrawDiarySlot(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 5, w - 6, h - 8, 10);
    SetColor(cr, Hex(0x000000, 0.18));
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 6, h - 8, 10);
    FillShaded(cr, kPaper, Hex(0xC9B48E), 2, 2, h - 6, 0.06);
    // Ruled lines across, the last one a little stronger like the page's foot.
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i <= 3; ++i) {
        const double y = 2 + (h - 8) * i / 4.0;
        SetColor(cr, WithAlpha(kRule, i == 3 ? 0.8 : 0.5));
        cairo_move_to(cr, 12, y);
        cairo_line_to(cr, w - 14, y);
        cairo_stroke(cr);
    }
    // The margin, right of where the icon sits.
    const double mx = h + 10;
    cairo_set_line_width(cr, 2);
    SetColor(cr, WithAlpha(kMargin, 0.55));
    cairo_move_to(cr, mx, 8);
    cairo_line_to(cr, mx, h - 12);
    cairo_stroke(cr);
    // Punched holes along the left edge.
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 14, 2 + (h - 8) * (i + 1) / 3.0, 4.5, 0, 2 * M_PI);
        SetColor(cr, kPaperShade);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xB49A70));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void DrawNewLabel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    FillShaded(cr, Hex(0xE8412F), Hex(0xFFFFFF), 2.5, 2, h - 2, 0.3);
    TextStyle style;
    style.size = h * 0.56;
    style.fill = Hex(0xFFFFFF);
    style.outline = Hex(0x7A1A10);
    style.outlineWidth = 1.5;
    DrawTextCentered(cr, "NEW", w / 2, h / 2, style, w - 14);
}

void DrawCatalogueCard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 6, 10, w - 12, h - 14, 24);
    SetColor(cr, Hex(0x000000, 0.2));
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 12, h - 14, 24);
    FillShaded(cr, kWood, kWoodDark, 3, 4, h - 10, 0.2);
    RoundedRect(cr, 16, 16, w - 36, h - 38, 16);
    FillShaded(cr, kPaper, Hex(0x6A4424), 2, 16, h - 22, 0.05);
    RoundedRect(cr, 26, 26, w - 56, h - 58, 10);
    SetColor(cr, WithAlpha(Hex(0xC9A878), 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A warm plate of light behind the food (its picture is centred 210 from the top).
    Glow(cr, w / 2, 210, 190, WithAlpha(kAmber, 0.45));
    // The rule under the name, with a red dot at each end.
    const double ry = 460;
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, WithAlpha(kWood, 0.7));
    cairo_move_to(cr, 80, ry);
    cairo_line_to(cr, w - 80, ry);
    cairo_stroke(cr);
    for (double x : {72.0, w - 72}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, ry, 5, 0, 2 * M_PI);
        SetColor(cr, kMargin);
        cairo_fill(cr);
    }
}

}  // namespace artgen
