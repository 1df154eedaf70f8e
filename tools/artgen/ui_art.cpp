/*
 * Paints interface art with cairo: the logo and app icon, buttons, panels, gauges, speech balloons
 * and badges. The public functions take a Canvas, read its context and size, and lay shapes from
 * back to front, so the order of statements decides what covers what. Helpers in the unnamed
 * namespace build the shared discs, panels, icons and balloon outlines, which keeps variants of
 * one piece in the same geometry. Some measures scale with the canvas and others are fixed pixels,
 * so a new canvas size needs both checked. Colour, line width, cap and fill rule stay set in the
 * context after a call, while a plain fill or stroke empties the path, and the code relies on
 * both.
 */
#include "ui_art.hpp"

#include <cmath>

#include "figure.hpp"
#include "fonts.hpp"

namespace artgen {
namespace {

// kWood is shared by the panels, logo, app icon, stock gauge frame and the rims of the menu and
// arrow buttons, so changing it recolours all of them together.
const Rgb kWood = Hex(0x8A5530), kWoodDark = Hex(0x4A2C18), kWoodLight = Hex(0xC08552);
const Rgb kPaper = Hex(0xFBF3E2), kPaperEdge = Hex(0xE8D6B4);
const Rgb kRed = Hex(0xD23A2C), kAmber = Hex(0xFFB547), kInk = Hex(0x3A2418);

// Only appends to the current path and paints nothing, so several circles can go into one fill, as
// the three dots in KindEmblem do. The new sub-path matters because cairo_arc would otherwise draw
// a straight line from the current point to the start of the arc.
void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// A glossy round disc: drop shadow, rim, face and a shine.
void Disc(cairo_t* cr, double cx, double cy, double r, const Rgb& face, const Rgb& rim,
          bool pressed) {
    // The pressed look comes from three changes: no shadow, no shine, and rim and face moved down
    // by 6% of the radius. With r = 45 that is 2.7 pixels. The centre passed in stays the same, so
    // both states can be drawn on canvases of equal size and swapped without a jump.
    if (!pressed) SoftEllipseShadow(cr, cx, cy + r * 0.12, r * 1.02, r * 1.0, 0.35);
    double dy = pressed ? r * 0.06 : 0;
    Circle(cr, cx, cy + dy, r * 0.97);
    // The shading range stays tied to the unshifted centre, so a pressed disc slides slightly
    // under its light instead of carrying it along.
    FillShaded(cr, rim, Shade(rim, -0.55), 3, cy - r, cy + r, 0.2);
    Circle(cr, cx, cy + dy, r * 0.8);
    FillShaded(cr, pressed ? Shade(face, -0.15) : face, Shade(rim, -0.35), 2, cy - r * 0.8,
               cy + r * 0.8, 0.25);
    if (!pressed)
        Shine(cr, cx - r * 0.5, cy - r * 0.35, cx - r * 0.1, cy - r * 0.62, r * 0.09, 0.5);
}

void PaperPanel(cairo_t* cr, double x, double y, double w, double h, double r, double border) {
    SoftEllipseShadow(cr, x + w / 2, y + h / 2 + 10, w * 0.55, h * 0.55, 0.25);
    RoundedRect(cr, x, y, w, h, r);
    FillShaded(cr, kWood, kWoodDark, 4, y, y + h, 0.2);
    RoundedRect(cr, x + border, y + border, w - 2 * border, h - 2 * border, r - border * 0.6);
    FillShaded(cr, kPaper, Shade(kWood, -0.2), 2.5, y, y + h, 0.04);
    RoundedRect(cr, x + border + 8, y + border + 8, w - 2 * border - 16, h - 2 * border - 16,
                r - border);
    SetColor(cr, WithAlpha(kPaperEdge, 0.9));
    cairo_set_line_width(cr, 2);
    // An empty dash list makes the line solid, whatever dash pattern was set on the context
    // earlier.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

// The point (cx, cy) is the middle of the basket's rim, not of the icon: at s = 1 the food rises
// to 44 above it and the basket reaches 32 below. Stick and food are drawn first so that the
// basket covers their lower ends.
void IconBasket(cairo_t* cr, double cx, double cy, double s) {
    // Skewered oden rising from a basket.
    cairo_set_line_width(cr, 4 * s);
    SetColor(cr, Hex(0xE6C690));
    cairo_move_to(cr, cx + 8 * s, cy + 6 * s);
    cairo_line_to(cr, cx + 8 * s, cy - 44 * s);
    cairo_stroke(cr);
    Circle(cr, cx + 8 * s, cy - 34 * s, 9 * s);
    FillOutlined(cr, Hex(0x9A8672), kInk, 2.5 * s);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 8 * s, cy - 26 * s);
    cairo_line_to(cr, cx + 20 * s, cy - 6 * s);
    cairo_line_to(cr, cx - 4 * s, cy - 6 * s);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0x847A70), kInk, 2.5 * s);
    Circle(cr, cx - 16 * s, cy - 8 * s, 12 * s);
    FillOutlined(cr, Hex(0xCF8E43), kInk, 2.5 * s);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34 * s, cy);
    cairo_line_to(cr, cx + 34 * s, cy);
    cairo_line_to(cr, cx + 26 * s, cy + 32 * s);
    cairo_line_to(cr, cx - 26 * s, cy + 32 * s);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xD9A45E), kInk, 3 * s, cy, cy + 32 * s);
    cairo_set_line_width(cr, 2 * s);
    SetColor(cr, WithAlpha(kInk, 0.5));
    // The slats lean inwards to follow the tapering sides. Their tops are 11 units apart and their
    // bottoms 9, so the outermost runs from 22 to 18 while the basket's own edge runs from 34 to
    // 26.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * 11 * s, cy + 3 * s);
        cairo_line_to(cr, cx + i * 9 * s, cy + 29 * s);
    }
    cairo_move_to(cr, cx - 30 * s, cy + 14 * s);
    cairo_line_to(cr, cx + 30 * s, cy + 14 * s);
    cairo_stroke(cr);
}

// Draws a closed book with a label on its cover; mark 0 puts a skewer on the label and any other
// value a face. Cover, spine and label outline are all derived from the one cover colour, so a new
// book needs only a colour and a mark.
void IconBook(cairo_t* cr, double cx, double cy, double s, const Rgb& cover, int mark) {
    RoundedRect(cr, cx - 32 * s, cy - 38 * s, 64 * s, 76 * s, 6 * s);
    FillShaded(cr, cover, kInk, 3 * s, cy - 38 * s, cy + 38 * s);
    cairo_rectangle(cr, cx - 32 * s, cy - 38 * s, 10 * s, 76 * s);
    SetColor(cr, Shade(cover, -0.3));
    cairo_fill(cr);
    RoundedRect(cr, cx - 16 * s, cy - 26 * s, 40 * s, 40 * s, 6 * s);
    FillOutlined(cr, kPaper, Shade(cover, -0.4), 2 * s);
    // This is the centre of the label, not of the book. The label spans cx - 16 to cx + 24 and cy
    // - 26 to cy + 14 in units of s, which puts its middle at cx + 4, cy - 6. Both emblems are
    // placed from here, so move it along with the label.
    double mx = cx + 4 * s, my = cy - 6 * s;
    if (mark == 0) {  // catalogue: a skewer of oden
        cairo_set_line_width(cr, 3 * s);
        SetColor(cr, Hex(0xB08A50));
        cairo_move_to(cr, mx, my + 18 * s);
        cairo_line_to(cr, mx, my - 18 * s);
        cairo_stroke(cr);
        Circle(cr, mx, my - 9 * s, 7 * s);
        FillOutlined(cr, Hex(0xCF8E43), kInk, 2 * s);
        cairo_new_path(cr);
        cairo_move_to(cr, mx, my - 2 * s);
        cairo_line_to(cr, mx + 9 * s, my + 13 * s);
        cairo_line_to(cr, mx - 9 * s, my + 13 * s);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0x847A70), kInk, 2 * s);
    } else {  // guest book: a face
        Circle(cr, mx, my - 5 * s, 9 * s);
        FillOutlined(cr, Hex(0xF6D7BE), kInk, 2 * s);
        cairo_new_path(cr);
        // Cairo's y axis points down, so the angles from pi to 2 pi trace the upper half of the
        // circle, giving shoulders. Their top lies at my + 5, just under the head's lowest point
        // at my + 4, and the flat base at my + 20 meets the label's bottom edge.
        cairo_arc(cr, mx, my + 20 * s, 15 * s, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0x6E86B8), kInk, 2 * s);
    }
}

// Builds a ruled page, binding rings centred on its left edge, and a pencil laid over both. The
// rings come after the page so that their inner halves cover its outline.
void IconDiary(cairo_t* cr, double cx, double cy, double s) {
    RoundedRect(cr, cx - 30 * s, cy - 36 * s, 58 * s, 72 * s, 5 * s);
    FillShaded(cr, kPaper, kInk, 3 * s, cy - 36 * s, cy + 36 * s, 0.05);
    cairo_set_line_width(cr, 2 * s);
    SetColor(cr, Hex(0x9AB0D0));
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, cx - 22 * s, cy - 20 * s + i * 12 * s);
        cairo_line_to(cr, cx + 20 * s, cy - 20 * s + i * 12 * s);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        Circle(cr, cx - 30 * s, cy - 26 * s + i * 17 * s, 4 * s);
        FillOutlined(cr, Hex(0xB0B6C0), kInk, 1.5 * s);
    }
    // The pencil is described upright around its own origin and then turned by 0.7 radians, which
    // is clockwise on this y-down canvas. Its tip at (0, 34) therefore lands about 22 units left
    // of and 26 below the pivot, pointing at the lower left of the page. The save and restore keep
    // the turn from affecting later drawing.
    cairo_save(cr);
    cairo_translate(cr, cx + 18 * s, cy + 6 * s);
    cairo_rotate(cr, 0.7);
    RoundedRect(cr, -6 * s, -34 * s, 12 * s, 56 * s, 3 * s);
    FillShaded(cr, Hex(0xF2C230), kInk, 2.5 * s, -34 * s, 22 * s);
    cairo_new_path(cr);
    cairo_move_to(cr, -6 * s, 22 * s);
    cairo_line_to(cr, 6 * s, 22 * s);
    cairo_line_to(cr, 0, 34 * s);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xF1CF8E), kInk, 2.5 * s);
    cairo_restore(cr);
}

// Traces the rim as 16 arcs of 22.5 degrees that alternate between radius 38 and 29, which makes
// eight teeth. The flanks need no code of their own: cairo_arc joins the current point to the
// start of the next arc with a straight line.
void IconGear(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = 2 * M_PI * i / (teeth * 2), a1 = 2 * M_PI * (i + 1) / (teeth * 2);
        double r = (i % 2 == 0) ? 38 * s : 29 * s;
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    cairo_close_path(cr);
    Circle(cr, cx, cy, 13 * s);
    // Rim and hub circle run in the same direction, so the default winding rule would fill the
    // hub. Even-odd counts the hub as covered twice and leaves it open, letting the button face
    // show through.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillShaded(cr, Hex(0xB8BEC8), kInk, 3 * s, cy - 38 * s, cy + 38 * s, 0.3);
    // The fill rule belongs to the context and outlives this function, so it is put back for
    // whatever is drawn next on the same canvas.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Fill colours by complaint kind, 0 to 6. Entries pair by index with kBalloonLine, so a new kind
// needs a colour in both tables, a case in KindEmblem and a look at the special handling of kind 6
// in DrawBalloon and DrawTitleFrame.
const Rgb kBalloonFill[7] = {Hex(0xFFF8EC), Hex(0xFFD6E0), Hex(0xD3E5FF), Hex(0xDDF2CE),
                             Hex(0xFFE4BE), Hex(0xE8DDFF), Hex(0xFFE27A)};
const Rgb kBalloonLine[7] = {Hex(0xA8967A), Hex(0xD0607A), Hex(0x4C7CC0), Hex(0x5A9A4A),
                             Hex(0xD08A3A), Hex(0x7A60C0), Hex(0xC0392B)};

// Little emblem for each complaint kind.
void KindEmblem(cairo_t* cr, int kind, double cx, double cy, double s) {
    // The table is read before the switch, so kind must already lie in 0 to 6; the default case
    // serves kind 6 and does not guard against other values. Shapes stay within roughly 13 units
    // of the centre at s = 1, which is what DrawTitleFrame's scale counts on.
    Rgb c = kBalloonLine[kind];
    cairo_new_path(cr);
    switch (kind) {
        case 0:
            for (int i = -1; i <= 1; ++i) Circle(cr, cx + i * 8 * s, cy, 3.2 * s);
            SetColor(cr, c);
            cairo_fill(cr);
            break;
        case 1:
            // The heart starts at its bottom tip, climbs the left lobe to the notch at cy - 5, and
            // comes down the right lobe as a mirror image. Both halves have to share the notch and
            // the tip for the outline to close evenly.
            cairo_move_to(cr, cx, cy + 10 * s);
            cairo_curve_to(cr, cx - 16 * s, cy - 2 * s, cx - 8 * s, cy - 14 * s, cx, cy - 5 * s);
            cairo_curve_to(cr, cx + 8 * s, cy - 14 * s, cx + 16 * s, cy - 2 * s, cx, cy + 10 * s);
            cairo_close_path(cr);
            SetColor(cr, c);
            cairo_fill(cr);
            break;
        case 2:
            RoundedRect(cr, cx - 11 * s, cy - 6 * s, 22 * s, 16 * s, 3 * s);
            SetColor(cr, c);
            cairo_fill(cr);
            // The handle is begun only after the body has been filled, because that fill empties
            // the path. Added earlier, it would be filled with the body instead of drawn as an
            // open outline.
            RoundedRect(cr, cx - 5 * s, cy - 11 * s, 10 * s, 7 * s, 2 * s);
            cairo_set_line_width(cr, 2.5 * s);
            cairo_stroke(cr);
            break;
        case 3:
            cairo_move_to(cr, cx - 12 * s, cy - 1 * s);
            cairo_line_to(cr, cx, cy - 12 * s);
            cairo_line_to(cr, cx + 12 * s, cy - 1 * s);
            cairo_line_to(cr, cx + 8 * s, cy - 1 * s);
            cairo_line_to(cr, cx + 8 * s, cy + 10 * s);
            cairo_line_to(cr, cx - 8 * s, cy + 10 * s);
            cairo_line_to(cr, cx - 8 * s, cy - 1 * s);
            cairo_close_path(cr);
            SetColor(cr, c);
            cairo_fill(cr);
            break;
        case 4:
            Circle(cr, cx, cy, 11 * s);
            SetColor(cr, c);
            cairo_set_line_width(cr, 2.5 * s);
            cairo_stroke(cr);
            // A narrow upright ellipse and a level line through the outer circle make a globe.
            // They reuse the colour and line width set for the circle.
            Ellipse(cr, cx, cy, 5 * s, 11 * s);
            cairo_move_to(cr, cx - 11 * s, cy);
            cairo_line_to(cr, cx + 11 * s, cy);
            cairo_stroke(cr);
            break;
        case 5:
            Circle(cr, cx, cy - 5 * s, 5 * s);
            SetColor(cr, c);
            cairo_fill(cr);
            cairo_arc(cr, cx, cy + 11 * s, 10 * s, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        default:
            RoundedRect(cr, cx - 3.5 * s, cy - 12 * s, 7 * s, 16 * s, 3 * s);
            Circle(cr, cx, cy + 9 * s, 3.5 * s);
            // White rather than the kind's line colour, because DrawTitleFrame fills the disc
            // behind kind 6 with that very colour and the mark would vanish on it. The other kinds
            // sit on a white disc.
            SetColor(cr, Hex(0xFFFFFF));
            cairo_fill(cr);
            break;
    }
}

// Builds one closed clockwise outline of body and tail and leaves painting to the caller, so the
// same shape can serve as shadow, body or inner line. The corner radius is half the height up to a
// limit of 34: a body 50 high gets 25, one 100 high gets 34.
void BalloonPath(cairo_t* cr, double x, double y, double w, double h, double tailX, double tailY) {
    // Rounded ends, not full half circles: three lines of text need the corners.
    double r = std::min(h / 2, 34.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, x + w - r, y);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    // The tail's root spans tailX - 8 to tailX + 22 on the bottom edge, so the tip sits nearer its
    // left side and the tail appears to lean. Both ends must fall between the bottom corners, or
    // the edge doubles back on itself. With the tail at 30% of the canvas and DrawBalloon's
    // margins, a radius of 34 needs a canvas about 167 pixels wide.
    cairo_line_to(cr, tailX + 22, y + h);
    cairo_curve_to(cr, tailX + 14, y + h + 6, tailX + 6, tailY - 8, tailX, tailY);
    cairo_curve_to(cr, tailX - 2, tailY - 10, tailX - 2, y + h + 4, tailX - 8, y + h);
    cairo_line_to(cr, x + r, y + h);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

}  // namespace

// Sign board first, then the lantern on its left, then the two lines of text, centred 60 pixels
// right of the middle to leave the lantern room. Insets, lantern and font sizes are fixed pixels
// while the board stretches with the canvas, so a much smaller canvas would crowd them.
void DrawLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height();
    // A wooden sign board with a lantern glow.
    Glow(cr, W / 2, H / 2, W * 0.55, Hex(0xFFB060, 0.25));
    RoundedRect(cr, 30, 40, W - 60, H - 80, 30);
    FillShaded(cr, kWood, kWoodDark, 5, 40, H - 40, 0.22);
    RoundedRect(cr, 44, 54, W - 88, H - 108, 22);
    FillShaded(cr, Hex(0x2E3F73), Hex(0x141C38), 3, 54, H - 54, 0.12);
    // The lantern at the left of the name.
    double lx = 120, ly = H / 2;
    Glow(cr, lx, ly, 90, Hex(0xFF8A3C, 0.45));
    Ellipse(cr, lx, ly, 40, 52);
    FillShaded(cr, kRed, Hex(0x5A1410), 4, ly - 52, ly + 52, 0.3);
    RoundedRect(cr, lx - 24, ly - 62, 48, 14, 4);
    FillOutlined(cr, Hex(0x2A1A12), Hex(0x140C08), 2);
    RoundedRect(cr, lx - 24, ly + 48, 48, 14, 4);
    FillOutlined(cr, Hex(0x2A1A12), Hex(0x140C08), 2);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0.35, 0.08, 0.06, 0.55);
    for (int i = -3; i <= 3; ++i) {
        // Rib ends are found from the ellipse equation so that they meet the lantern's outline.
        // For i = 2 the rib lies 26 below the centre and its half width is 40 * sqrt(1 - 0.25),
        // about 34.6. At i = 4 the width would be zero, so the loop stops at 3.
        double y = ly + 52 * i / 4.0, half = 40 * std::sqrt(1 - (i / 4.0) * (i / 4.0));
        cairo_move_to(cr, lx - half, y);
        // Control points 3 pixels below the ends make the rib sag by 2.25 pixels in the middle,
        // which makes the lantern look round.
        cairo_curve_to(cr, lx - half / 2, y + 3, lx + half / 2, y + 3, lx + half, y);
    }
    cairo_stroke(cr);
    TextStyle glyph;
    glyph.size = 46;
    glyph.fill = Hex(0xFFF3D6);
    glyph.outline = Hex(0x5A1410);
    glyph.outlineWidth = 5;
    DrawTextCentered(cr, "灯", lx, ly, glyph);
    // The name.
    TextStyle name;
    name.size = 84;
    name.fill = Hex(0xFFE2A0);
    name.outline = Hex(0x2A1A0C);
    name.outlineWidth = 10;
    DrawTextCentered(cr, "おでん灯", W / 2 + 60, H / 2 - 14, name, W - 250);
    TextStyle sub;
    sub.size = 26;
    sub.bold = true;
    sub.fill = Hex(0xF4F1EA);
    sub.outline = Hex(0x141C38);
    sub.outlineWidth = 4;
    DrawTextCentered(cr, "ODEN AKARI", W / 2 + 60, H / 2 + 54, sub);
    Twinkle(cr, W - 70, 70, 14, Hex(0xFFE07A));
    Twinkle(cr, W - 100, H - 66, 9, Hex(0xFFF0B0));
}

// Laid out on a 256-unit square and scaled by s, including line widths and text, so a 128-pixel
// icon is the same picture at half size. Only the width is read; the canvas is expected to be
// square.
void DrawAppIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = c.width(), s = W / 256.0;
    // Night-blue tile with a wooden rim, so it reads on light and dark panels alike.
    RoundedRect(cr, 8 * s, 8 * s, W - 16 * s, W - 16 * s, 44 * s);
    FillShaded(cr, kWood, kWoodDark, 4 * s, 8 * s, W - 8 * s, 0.22);
    RoundedRect(cr, 20 * s, 20 * s, W - 40 * s, W - 40 * s, 34 * s);
    FillShaded(cr, Hex(0x2E3F73), Hex(0x141C38), 2 * s, 20 * s, W - 20 * s, 0.12);
    // In design units the lantern spans 36 to 172 vertically and its lower cap ends at 184. The
    // skewers start at 188, so enlarging the lantern means moving them too.
    const double lx = W / 2, ly = 104 * s, rx = 60 * s, ry = 68 * s;
    Glow(cr, lx, ly, 120 * s, Hex(0xFF8A3C, 0.5));
    // A string up to the top, then the lantern with its caps and ribs.
    cairo_set_line_width(cr, 4 * s);
    SetColor(cr, Hex(0x140C08));
    cairo_move_to(cr, lx, 20 * s);
    cairo_line_to(cr, lx, ly - ry - 14 * s);
    cairo_stroke(cr);
    Ellipse(cr, lx, ly, rx, ry);
    FillShaded(cr, kRed, Hex(0x5A1410), 5 * s, ly - ry, ly + ry, 0.3);
    RoundedRect(cr, lx - 38 * s, ly - ry - 12 * s, 76 * s, 22 * s, 6 * s);
    FillOutlined(cr, Hex(0x2A1A12), Hex(0x140C08), 2 * s);
    RoundedRect(cr, lx - 38 * s, ly + ry - 10 * s, 76 * s, 22 * s, 6 * s);
    FillOutlined(cr, Hex(0x2A1A12), Hex(0x140C08), 2 * s);
    cairo_set_line_width(cr, 2.4 * s);
    cairo_set_source_rgba(cr, 0.35, 0.08, 0.06, 0.55);
    for (int i = -3; i <= 3; ++i) {
        // Same rib construction as on the logo's lantern, here with the scaled radii.
        double y = ly + ry * i / 4.0, half = rx * std::sqrt(1 - (i / 4.0) * (i / 4.0));
        cairo_move_to(cr, lx - half, y);
        cairo_curve_to(cr, lx - half / 2, y + 4 * s, lx + half / 2, y + 4 * s, lx + half, y);
    }
    cairo_stroke(cr);
    TextStyle glyph;
    glyph.size = 62 * s;
    glyph.fill = Hex(0xFFF3D6);
    glyph.outline = Hex(0x5A1410);
    glyph.outlineWidth = 7 * s;
    DrawTextCentered(cr, "灯", lx, ly, glyph);
    // Three skewers of oden below: a triangle, a ball and a square on one stick each.
    const double baseY = 232 * s;
    const double xs[3] = {84 * s, 128 * s, 172 * s};
    // The sticks go down first so that the food hides their middles. They run from 188 to 232
    // while the food covers roughly 192 to 223, leaving a short tip above and a handle below.
    for (int k = 0; k < 3; ++k) {
        cairo_set_line_width(cr, 4 * s);
        SetColor(cr, Hex(0xD9B27A));
        cairo_move_to(cr, xs[k], baseY);
        cairo_line_to(cr, xs[k], 188 * s);
        cairo_stroke(cr);
    }
    // No path reset is needed here because the last stroke of the loop has already emptied the
    // path.
    cairo_move_to(cr, xs[0], 192 * s);
    cairo_line_to(cr, xs[0] + 17 * s, 222 * s);
    cairo_line_to(cr, xs[0] - 17 * s, 222 * s);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0x8A6A5A), Hex(0x3A2418), 2.5 * s);
    Circle(cr, xs[1], 208 * s, 15 * s);
    FillOutlined(cr, Hex(0xF4E7C8), Hex(0x7A5A30), 2.5 * s);
    RoundedRect(cr, xs[2] - 14 * s, 194 * s, 28 * s, 28 * s, 5 * s);
    FillOutlined(cr, Hex(0xE0A24A), Hex(0x6A4018), 2.5 * s);
    Twinkle(cr, W - 52 * s, 50 * s, 10 * s, Hex(0xFFE07A));
}

// Puts one icon on the common cream disc. An icon value without a case leaves the disc blank.
void DrawMenuButton(Canvas& c, MenuIcon icon) {
    cairo_t* cr = c.cr();
    // The centre is raised by 3 pixels to make room for the shadow below the disc: on a 128-pixel
    // canvas the shadow ellipse ends at about 127, just inside the edge.
    double cx = c.width() / 2.0, cy = c.height() / 2.0 - 3, r = c.width() * 0.46;
    Disc(cr, cx, cy, r, Hex(0xFBEBD0), kWood, false);
    // Icons are drawn about 38 units to either side of their centre. On a 128-pixel canvas the
    // scale is 0.82, which makes that about 31 pixels, well inside the disc's face radius of 47.
    double s = c.width() / 128.0 * 0.82;
    switch (icon) {
        case MenuIcon::Stock:
            // The basket icon reaches further above its origin than below, so it is nudged down to
            // look centred.
            IconBasket(cr, cx, cy + 2 * s, s);
            break;
        case MenuIcon::Catalogue:
            IconBook(cr, cx, cy, s, Hex(0xC0392B), 0);
            break;
        case MenuIcon::GuestBook:
            IconBook(cr, cx, cy, s, Hex(0x3F6FA0), 1);
            break;
        case MenuIcon::Diary:
            IconDiary(cr, cx, cy, s);
            break;
        case MenuIcon::Settings:
            IconGear(cr, cx, cy, s);
            break;
    }
}

void DrawRoundButton(Canvas& c, bool pressed) {
    Disc(c.cr(), c.width() / 2.0, c.height() / 2.0 - 3, c.width() * 0.45, Hex(0xFFC76A),
         Hex(0xB8602A), pressed);
}

// A pill-shaped button in a raised or pressed state on the same canvas size. Pressing moves both
// layers down by 5 pixels, drops shadow and shine, and darkens the face; the body then ends at h -
// 9, still inside the canvas.
void DrawWideButton(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), dy = pressed ? 5 : 0;
    if (!pressed) {
        // The shadow is a plain translucent pill reaching down to h - 4. The raised body ends at h
        // - 14, so a band of 10 pixels shows beneath it.
        RoundedRect(cr, 6, 14, w - 12, h - 18, (h - 18) / 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    RoundedRect(cr, 6, 6 + dy, w - 12, h - 20, (h - 20) / 2);
    FillShaded(cr, Hex(0xB8302A), Hex(0x5A1410), 4, 6, h - 14, 0.2);
    RoundedRect(cr, 14, 12 + dy, w - 28, h - 34, (h - 34) / 2);
    FillShaded(cr, pressed ? Hex(0xD0503A) : Hex(0xE8644A), Hex(0x8E2A1E), 2, 12, h - 22, 0.3);
    if (!pressed) Shine(cr, 40, 24, w * 0.45, 20, 6, 0.45);
}

void DrawCloseButton(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.44;
    Disc(cr, cx, cy, r, Hex(0xE8644A), Hex(0x8E2A1E), false);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double k = r * 0.36;
    // The cross is stroked twice, first wide and dark, then narrower and white, so the dark
    // remains as a border. With r = 44 the strokes are 13.2 and 7.9 pixels wide, leaving about 2.6
    // pixels of dark on either side. Both bars share one stroke per pass, so neither cuts through
    // the other.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass == 0 ? r * 0.3 : r * 0.18);
        SetColor(cr, pass == 0 ? Hex(0x5A1410) : Hex(0xFFFFFF));
        cairo_move_to(cr, cx - k, cy - k);
        cairo_line_to(cr, cx + k, cy + k);
        cairo_move_to(cr, cx + k, cy - k);
        cairo_line_to(cr, cx - k, cy + k);
        cairo_stroke(cr);
    }
}

// Draws a single right-pointing triangle and turns it to the wanted direction. The disc is painted
// before the turn so that its shadow and shine keep their place whichever way the arrow points.
void DrawArrowButton(Canvas& c, Arrow dir) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.44;
    Disc(cr, cx, cy, r, Hex(0xFBEBD0), kWood, false);
    // With y pointing down, a positive quarter turn points the arrow down and a negative one up.
    // Up is the fallback for a value that is not Right, Down or Left.
    double angle = dir == Arrow::Right  ? 0
                   : dir == Arrow::Down ? M_PI / 2
                   : dir == Arrow::Left ? M_PI
                                        : -M_PI / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double k = r * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, k, 0);
    cairo_line_to(cr, -k * 0.6, -k);
    cairo_line_to(cr, -k * 0.6, k);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.14);
    SetColor(cr, Hex(0x5A3414));
    // The stroke keeps the path so that the fill can use it again. Filling afterwards covers the
    // inner half of the line, so only 0.07 r of the 0.14 r border stays visible.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xE8644A));
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawUnreadDot(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.42;
    Circle(cr, cx, cy, r);
    FillShaded(cr, Hex(0xF0442E), Hex(0xFFFFFF), r * 0.22, cy - r, cy + r, 0.25);
    Shine(cr, cx - r * 0.45, cy - r * 0.2, cx - r * 0.1, cy - r * 0.5, r * 0.18, 0.6);
}

// A green pill with a play mark in a white disc at its left end, followed by three dots. The disc
// and mark scale with the height.
void DrawPlayingBadge(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    FillShaded(cr, Hex(0x4E9A5A), Hex(0x1E4A26), 3.5, 4, h - 4, 0.25);
    double cx = h / 2 + 6, cy = h / 2;
    Circle(cr, cx, cy, h * 0.3);
    FillOutlined(cr, Hex(0xFFFFFF), Hex(0x1E4A26), 0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + h * 0.16, cy);
    cairo_line_to(cr, cx - h * 0.09, cy - h * 0.15);
    cairo_line_to(cr, cx - h * 0.09, cy + h * 0.15);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x4E9A5A));
    cairo_fill(cr);
    // Three dots after the mark read as "in progress" in every language.
    for (int i = 0; i < 3; ++i) {
        // The dots are spaced by fixed pixels from the height: on a badge 40 high they sit at x =
        // 60, 80 and 100 with a radius of 4. The canvas has to be wide enough for the last one,
        // since the width is not consulted here.
        Circle(cr, h + 20 + i * 20, cy, h * 0.1);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

void DrawCompleteBadge(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.44;
    cairo_new_path(cr);
    // Twenty-four points alternate between the full radius and 86% of it, which gives a seal with
    // twelve blunt points. Keep the number of steps even, or two outer points meet where the
    // outline closes.
    for (int i = 0; i < 24; ++i) {
        double a = 2 * M_PI * i / 24, rr = i % 2 ? r * 0.86 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF6C447), Hex(0x8A5A10), 3, cy - r, cy + r, 0.3);
    Circle(cr, cx, cy, r * 0.66);
    FillShaded(cr, kRed, Hex(0x5A1410), 2.5, cy - r, cy + r, 0.2);
    cairo_set_line_width(cr, r * 0.16);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_move_to(cr, cx - r * 0.32, cy + r * 0.02);
    cairo_line_to(cr, cx - r * 0.08, cy + r * 0.26);
    cairo_line_to(cr, cx + r * 0.34, cy - r * 0.24);
    cairo_stroke(cr);
}

// The panel starts at y = 30 and the heading band covers 8 to 72, so the band straddles the
// panel's top edge and has to be drawn after it. The margins of 16% on both sides of the 68% band
// keep it centred.
void DrawPopupFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    PaperPanel(cr, 10, 30, w - 20, h - 44, 36, 16);
    // Red band at the top for the heading.
    RoundedRect(cr, w * 0.16, 8, w * 0.68, 64, 24);
    FillShaded(cr, Hex(0xC8372D), Hex(0x5A1410), 4, 8, 72, 0.25);
    // The twinkles land at 23% and 77% of the width, inside the band's ends at 16% and 84%, and
    // leave the middle free for the heading.
    for (int s = -1; s <= 1; s += 2) Twinkle(cr, w / 2 + s * w * 0.27, 40, 10, Hex(0xFFE07A));
}

void DrawPageFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    PaperPanel(cr, 8, 8, c.width() - 16, c.height() - 20, 30, 14);
}

// Layers a wooden board, its grain, a red stripe with a shadow under it, and a blue plate for the
// title. The stripe runs from h - 22 to h - 12 and so hides the board's lower edge at h - 16; the
// last 6 pixels of the canvas stay unpainted.
void DrawTitleBar(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h - 16);
    VerticalGradient(cr, 0, h - 16, Hex(0x6A4226), Hex(0x3A2416));
    cairo_fill(cr);
    Rng rng(12);
    cairo_set_line_width(cr, 1.5);
    // Grain lines are 6 to 11 pixels apart and bend by up to about 2 pixels. The loop ends at h -
    // 20, so the lowest line can only stray into the strip that the red stripe covers afterwards.
    for (double y = 6; y < h - 20; y += rng.Range(6, 11)) {
        cairo_set_source_rgba(cr, 0.15, 0.08, 0.04, rng.Range(0.15, 0.35));
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + rng.Range(-3, 3), w * 0.7, y + rng.Range(-3, 3), w, y);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, h - 22, w, 10);
    SetColor(cr, kRed);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 12, w, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, w * 0.22, 14, w * 0.56, h - 46, 16);
    FillOutlined(cr, Hex(0x2E3F73), Hex(0x141C38), 3);
}

// A gold rim, a lighter face and a square centre. The square is painted dark rather than cut out,
// so the background does not show through it.
void DrawCoin(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.44;
    Glow(cr, cx, cy, r * 1.15, Hex(0xFFE07A, 0.35));
    Circle(cr, cx, cy, r);
    FillShaded(cr, Hex(0xE8B030), Hex(0x7A5210), 3, cy - r, cy + r, 0.3);
    Circle(cr, cx, cy, r * 0.76);
    FillShaded(cr, Hex(0xF6C84A), Hex(0xB07A1A), 2, cy - r, cy + r, 0.3);
    RoundedRect(cr, cx - r * 0.2, cy - r * 0.2, r * 0.4, r * 0.4, r * 0.05);
    FillOutlined(cr, Hex(0x8A5A10), Hex(0x6A4210), 0);
    Shine(cr, cx - r * 0.5, cy - r * 0.1, cx - r * 0.15, cy - r * 0.55, r * 0.12, 0.7);
}

// Steam is a cluster of five soft, half-transparent glows that thicken where they overlap.
void DrawSteam(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width();
    const double pts[][3] = {{0.5, 0.6, 0.3},
                             {0.32, 0.52, 0.22},
                             {0.68, 0.5, 0.24},
                             {0.48, 0.36, 0.24},
                             {0.6, 0.68, 0.2}};
    // The triples are x, y and radius as fractions of the width. Since y is scaled by the width as
    // well, the canvas should be square. The radius is enlarged by half: the first entry's 0.3
    // becomes 0.45 of the width.
    for (const auto& p : pts) Glow(cr, p[0] * w, p[1] * w, p[2] * w * 1.5, Hex(0xFAF7F0, 0.55));
}

void DrawStockGaugeFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    FillShaded(cr, kWood, kWoodDark, 3, 3, h - 3, 0.2);
    RoundedRect(cr, 10, 9, w - 20, h - 18, (h - 18) / 2);
    FillOutlined(cr, Hex(0x2A1A10), Hex(0x140C08), 0);
}

// Fills its canvas to the edges with no margin, unlike the frame, whose dark channel is inset by
// 10 and 9 pixels. The colours run from red at the left to yellow at the right over the full
// width, so cutting the image short would drop the yellow end, whereas squeezing it would keep all
// the colours.
void DrawStockGaugeFill(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 0, 0, w, h, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.25, 0.17);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.55, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.8, 0.35);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so this only gives
    // up the one obtained on creation. Without it the pattern would leak.
    cairo_pattern_destroy(p);
    RoundedRect(cr, 6, 3, w - 12, h * 0.35, h * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void DrawMoneyFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    FillShaded(cr, Hex(0x2A1A10), Hex(0xC08552), 4, 4, h - 4, 0.15);
    double cx = h / 2 + 2, cy = h / 2, r = h * 0.36;
    Circle(cr, cx, cy, r);
    FillShaded(cr, Hex(0xE8B030), Hex(0x7A5210), 2.5, cy - r, cy + r, 0.3);
    RoundedRect(cr, cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44, 2);
    FillOutlined(cr, Hex(0x8A5A10), Hex(0x6A4210), 0);
}

// Draws one character for the number display, with size and outline taken from the canvas height:
// a canvas 50 high gets a 46-unit glyph with an outline of 6.
void DrawDigit(Canvas& c, char digit) {
    TextStyle s;
    s.size = c.height() * 0.92;
    s.fill = Hex(0xFFF0C8);
    s.outline = Hex(0x5A3414);
    s.outlineWidth = c.height() * 0.12;
    // The yen sign takes more than one byte in UTF-8 and does not fit in the char parameter, so a
    // backslash stands in for it. Other characters are drawn as they are.
    std::string text = digit == '\\' ? "¥" : std::string(1, digit);
    double cy = c.height() / 2.0;
    // Centred like a digit, the comma would float at mid-height, so its centre is lowered to 80%
    // of the canvas height.
    if (digit == ',') cy = c.height() * 0.8;
    DrawTextCentered(c.cr(), text, c.width() / 2.0, cy, s, c.width() - s.outlineWidth);
}

void DrawRewardButton(Canvas& c) {
    cairo_t* cr = c.cr();
    // The disc is smaller than on the other buttons to make room for the glow: 0.4 * 1.25 is 0.5,
    // so the glow reaches exactly to the sides of the canvas.
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.4;
    Glow(cr, cx, cy, r * 1.25, Hex(0xFFD66E, 0.5));
    Disc(cr, cx, cy, r, Hex(0xFFB547), Hex(0xC8372D), false);
    // A film frame with a play mark: watch a video for a bonus.
    RoundedRect(cr, cx - r * 0.5, cy - r * 0.36, r, r * 0.72, r * 0.12);
    FillOutlined(cr, Hex(0xFFFFFF), Hex(0x8E2A1E), r * 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.24, cy);
    cairo_line_to(cr, cx - r * 0.14, cy - r * 0.22);
    cairo_line_to(cr, cx - r * 0.14, cy + r * 0.22);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xC8372D));
    cairo_fill(cr);
    Twinkle(cr, cx + r * 0.8, cy - r * 0.8, r * 0.22, Hex(0xFFF0B0));
    Twinkle(cr, cx - r * 0.85, cy + r * 0.7, r * 0.15, Hex(0xFFF0B0));
}

// The two states differ only in colour, so switching between them does not shift the outline.
void DrawToggleTrack(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    if (on)
        FillShaded(cr, Hex(0xF08A3A), Hex(0x8E4A1A), 3, 3, h - 3, 0.2);
    else
        FillShaded(cr, Hex(0x9AA0AA), Hex(0x5A606A), 3, 3, h - 3, 0.2);
}

// The rim colour matches the outline of the track in the same state, so change the two together.
// The coloured centre appears only when on, which gives a second cue besides the rim colour.
void DrawToggleDot(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.42;
    SoftEllipseShadow(cr, cx, cy + 3, r * 1.05, r, 0.3);
    Circle(cr, cx, cy, r);
    FillShaded(cr, Hex(0xFFFFFF), on ? Hex(0x8E4A1A) : Hex(0x5A606A), 3, cy - r, cy + r, 0.1);
    if (on) {
        Circle(cr, cx, cy, r * 0.36);
        SetColor(cr, Hex(0xF08A3A));
        cairo_fill(cr);
    }
}

void DrawSliderTrack(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    FillShaded(cr, Hex(0x3A2A20), Hex(0xC08552), 2.5, 2, h - 2, 0.1);
}

void DrawSliderKnob(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.4;
    SoftEllipseShadow(cr, cx, cy + 3, r * 1.05, r, 0.35);
    Circle(cr, cx, cy, r);
    FillShaded(cr, Hex(0xFFC76A), Hex(0x8E4A1A), 3, cy - r, cy + r, 0.3);
    Shine(cr, cx - r * 0.5, cy - r * 0.1, cx - r * 0.15, cy - r * 0.5, r * 0.15, 0.6);
}

// Rings spread from the fingertip and a hand is drawn over them. Measures are fixed pixels around
// the centre: the rings reach 44 pixels to the left and 58 up, so the canvas must be at least
// about 88 by 116 to hold the whole hint.
void DrawTapHint(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0;
    for (int i = 0; i < 3; ++i) {
        cairo_set_line_width(cr, 4);
        // Radii grow as 14, 24 and 34 while the opacity falls as 0.8, 0.58 and 0.36, so the rings
        // seem to fade outwards.
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.8 - i * 0.22);
        Circle(cr, cx - 8, cy - 22, 14 + i * 10);
        cairo_stroke(cr);
    }
    // A pointing finger.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, cy - 22);
    cairo_curve_to(cr, cx - 16, cy - 36, cx, cy - 36, cx, cy - 22);
    cairo_line_to(cr, cx, cy + 2);
    cairo_curve_to(cr, cx + 20, cy - 2, cx + 34, cy + 6, cx + 32, cy + 22);
    cairo_curve_to(cr, cx + 30, cy + 40, cx + 20, cy + 50, cx, cy + 50);
    cairo_curve_to(cr, cx - 20, cy + 50, cx - 30, cy + 36, cx - 34, cy + 20);
    cairo_line_to(cr, cx - 16, cy + 8);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xFBE3D2), kInk, 3.5, cy - 36, cy + 50, 0.1);
}

// Seen from above and built from the outside in: body, inner wall, broth, dividers, handles.
// Insets are fixed pixels, so the walls keep their thickness on a larger canvas while the
// compartments grow.
void DrawPot(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    SoftEllipseShadow(cr, w / 2, h - 16, w * 0.52, 26, 0.45);
    // Outer body, rim and the broth.
    RoundedRect(cr, 6, 24, w - 12, h - 36, 34);
    VerticalGradient(cr, 24, h - 12, Hex(0xD8DDE4), Hex(0x6A707A));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2A2E34));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, 22, 36, w - 44, h - 68, 24);
    // The inner wall is shaded the opposite way to the body, dark at the top and light at the
    // bottom, which makes it read as a hollow.
    VerticalGradient(cr, 36, h - 32, Hex(0x9AA0AA), Hex(0xE6EAF0));
    cairo_fill(cr);
    RoundedRect(cr, 34, 46, w - 68, h - 88, 18);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 20, w / 2, h / 2, w * 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.7, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.44, 0.17);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Light on the broth.
    Rng rng(8);
    for (int i = 0; i < 26; ++i) {
        Ellipse(cr, rng.Range(50, w - 50), rng.Range(60, h - 60), rng.Range(6, 18),
                rng.Range(2, 4));
        cairo_set_source_rgba(cr, 1, 0.92, 0.7, rng.Range(0.2, 0.45));
        cairo_fill(cr);
    }
    // Dividers: two rows of four compartments.
    double x0 = 34, x1 = w - 34, y0 = 46, y1 = h - 42;
    cairo_set_line_width(cr, 8);
    // The full grid is stroked wide and dark, then narrow and light. Finishing one divider before
    // starting the next would let a later dark edge cut across an earlier light bar at the
    // crossings.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            cairo_set_line_width(cr, 10);
            SetColor(cr, Hex(0x5A606A));
        } else {
            cairo_set_line_width(cr, 5);
            SetColor(cr, Hex(0xE6EAF0));
        }
        cairo_move_to(cr, x0, (y0 + y1) / 2);
        cairo_line_to(cr, x1, (y0 + y1) / 2);
        for (int k = 1; k < 4; ++k) {
            // Three uprights make four columns. On a pot 700 wide the span is 34 to 666, so they
            // stand at 192, 350 and 508.
            double x = x0 + (x1 - x0) * k / 4;
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
        cairo_stroke(cr);
    }
    // Handles.
    for (int s = 0; s < 2; ++s) {
        double hx = s ? w - 10 : 10;
        RoundedRect(cr, hx - 8, h / 2 - 30, 16, 60, 6);
        FillShaded(cr, Hex(0x3A3E48), Hex(0x1A1C20), 2.5, h / 2 - 30, h / 2 + 30, 0.3);
    }
    Shine(cr, 60, 32, w * 0.45, 30, 5, 0.6);
}

// Kinds 0 to 6 take their colours from the tables, and a negative kind means a spoiled balloon in
// grey-green. Kind 6 is the showy one, with a glow behind, a thicker outline, an inner line and
// twinkles. The glow has to come first, or it would wash over the body.
void DrawBalloon(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    bool spoiled = kind < 0;
    // A negative kind must not index the tables, so the spoiled balloon uses entry 0 as a harmless
    // index while its colours are chosen separately.
    int k = spoiled ? 0 : kind;
    Rgb fill = spoiled ? Hex(0xB4B6A4) : kBalloonFill[k];
    Rgb line = spoiled ? Hex(0x6A6C5E) : kBalloonLine[k];
    // The body ends at h - 26, which leaves 20 pixels for the tail down to h - 6. The shadow's
    // tail goes to h - 4 and is moved down by 4, so it just touches the bottom of the canvas.
    double bx = 8, by = 6, bw = w - 16, bh = h - 32;
    if (kind == 6) Glow(cr, w / 2, by + bh / 2, w * 0.52, Hex(0xFFD66E, 0.55));
    // Soft shadow, body, inner highlight.
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    BalloonPath(cr, bx, by, bw, bh, w * 0.3, h - 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    BalloonPath(cr, bx, by, bw, bh, w * 0.3, h - 6);
    FillShaded(cr, fill, line, kind == 6 ? 6 : 4, by, by + bh, 0.18);
    if (kind == 6) {
        // The inner line reuses the balloon outline inset by 7. Its bottom edge lies at h - 33 and
        // its tail tip at h - 28, so it shows only a small bump where the real tail begins.
        BalloonPath(cr, bx + 7, by + 7, bw - 14, bh - 14, w * 0.3, by + bh - 2);
        SetColor(cr, Hex(0xFFFFFF, 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Twinkle(cr, bx + bw - 18, by + 8, 12, Hex(0xFFFFFF));
        Twinkle(cr, bx + 16, by + bh - 6, 8, Hex(0xFFF7D0));
    }
    if (!spoiled) {
        RoundedRect(cr, bx + 24, by + 6, bw - 48, 10, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    } else {
        // Gone stale: dull spots and a crack.
        Rng rng(13);
        for (int i = 0; i < 9; ++i) {
            // The spots' centres are kept away from the edges by more than the largest spot
            // radius, so none of them spills over the outline.
            Ellipse(cr, rng.Range(bx + 20, bx + bw - 20), rng.Range(by + 14, by + bh - 12),
                    rng.Range(4, 9), rng.Range(3, 6));
            cairo_set_source_rgba(cr, 0.35, 0.37, 0.3, 0.35);
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 2.5);
        SetColor(cr, Hex(0x55574A));
        cairo_move_to(cr, bx + bw * 0.62, by + 2);
        cairo_line_to(cr, bx + bw * 0.58, by + 22);
        cairo_line_to(cr, bx + bw * 0.66, by + 34);
        cairo_line_to(cr, bx + bw * 0.6, by + 50);
        cairo_stroke(cr);
    }
}

// A speech window in one of two palettes, dark blue with amber for the keeper and paper with ink
// for others. Unlike the balloons, its tail hangs from the middle.
void DrawTalkWindow(Canvas& c, bool keeper) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The corner radius follows the height of low windows and stops at 28 for taller ones: a body
    // 60 high gets 18, one 100 high gets 28.
    const double bx = 8, by = 6, bw = w - 16, bh = h - 30, r = std::min(28.0, bh * 0.3);
    const Rgb fill = keeper ? Hex(0x2A3566) : kPaper;
    const Rgb line = keeper ? kAmber : kInk;
    // Adds body and tail to the path, shifted down by dy, and paints nothing. It is called once
    // with 4 for the shadow and once with 0 for the window, so both have the same outline.
    auto body = [&](double dy) {
        RoundedRect(cr, bx, by + dy, bw, bh, r);
        // The tail, pointing down at whoever speaks.
        const double tx = w / 2;
        cairo_move_to(cr, tx - 18, by + bh - 1 + dy);
        cairo_curve_to(cr, tx - 10, by + bh + 10 + dy, tx - 4, h - 10 + dy, tx + 6, h - 4 + dy);
        cairo_curve_to(cr, tx + 4, h - 14 + dy, tx + 10, by + bh + 8 + dy, tx + 20,
                       by + bh - 1 + dy);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    body(4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    body(0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillShaded(cr, fill, line, 3.5, by, by + bh, keeper ? 0.22 : 0.08);
    // A second, thin line inside the edge, as on a paper lantern's frame.
    RoundedRect(cr, bx + 9, by + 9, bw - 18, bh - 18, std::max(4.0, r - 8));
    SetColor(cr, keeper ? WithAlpha(kAmber, 0.45) : WithAlpha(kPaperEdge, 0.95));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (keeper) {
        // The stall's red lantern mark in the corner names the speaker.
        Ellipse(cr, bx + 26, by + 24, 9, 11);
        FillShaded(cr, kRed, Shade(kRed, -0.5), 1.5, by + 13, by + 35, 0.3);
    }
}

// A pill in the colours of a complaint kind with its emblem in a disc at the left. The kind
// indexes both tables directly, so it must be 0 to 6; the negative value DrawBalloon accepts has
// no meaning here.
void DrawTitleFrame(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    FillShaded(cr, kBalloonFill[kind], kBalloonLine[kind], kind == 6 ? 4.5 : 3, 3, h - 3, 0.15);
    double cx = h / 2, cy = h / 2, r = h / 2 - 8;
    Circle(cr, cx, cy, r);
    FillOutlined(cr, kind == 6 ? kBalloonLine[6] : Hex(0xFFFFFF), kBalloonLine[kind], 2.5);
    // Scales the emblem to the disc: at a height of 60 the radius is 22 and the scale about 1.57,
    // so a shape reaching 12 units from the centre ends near 19 and stays inside. The height has
    // to exceed 16 for the radius to be positive.
    KindEmblem(cr, kind, cx, cy, r / 14);
    RoundedRect(cr, h, 9, w - h - 16, 7, 3.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

// Shows four segments and fills the first level of them. A level of 0 or less leaves all four
// empty and one above 4 looks the same as 4, so out-of-range values do no harm.
void DrawLevelGauge(Canvas& c, int level) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    FillShaded(cr, Hex(0x3A2A20), Hex(0xC08552), 3, 2, h - 2, 0.1);
    // The four segments share what is left after two margins and three gaps. For a width of 200
    // that is (200 - 16 - 18) / 4 = 41.5, so they start at 8, 55.5, 103 and 150.5, and the last
    // ends at 192, the right margin.
    double pad = 8, gap = 6, segW = (w - 2 * pad - 3 * gap) / 4, segH = h - 16;
    for (int i = 0; i < 4; ++i) {
        double x = pad + i * (segW + gap);
        RoundedRect(cr, x, 8, segW, segH, segH / 2);
        if (i < level) {
            // The colour depends on the segment's position and not on the level, so segments
            // already filled keep their colour when the level rises.
            Rgb f = Mix(Hex(0xFFB547), Hex(0xF0442E), i / 3.0);
            FillShaded(cr, f, Shade(f, -0.5), 2, 8, 8 + segH, 0.3);
            // Hearts grow with familiarity.
            double hx = x + segW / 2, hy = 8 + segH / 2, s = segH * 0.018 * (1 + 0.1 * i);
            cairo_new_path(cr);
            cairo_move_to(cr, hx, hy + 9 * s);
            cairo_curve_to(cr, hx - 14 * s, hy - 1 * s, hx - 7 * s, hy - 12 * s, hx, hy - 4 * s);
            cairo_curve_to(cr, hx + 7 * s, hy - 12 * s, hx + 14 * s, hy - 1 * s, hx, hy + 9 * s);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
        } else {
            FillOutlined(cr, Hex(0x5A4A40), Hex(0x2A1E18), 2);
        }
    }
}

// A food card with picture, name plate and either a tick or a dimming veil. The script number is
// cast straight to Script, so the caller must pass a value of that enum.
void DrawStockButton(Canvas& c, FoodShape shape, const std::string& name, int script,
                     bool selected) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    if (selected) Glow(cr, w / 2, h / 2, w * 0.62, Hex(0xFFC84A, 0.6));
    RoundedRect(cr, 8, 8, w - 16, h - 16, 22);
    if (selected)
        FillShaded(cr, Hex(0xFFF1CC), Hex(0xE07A1E), 6, 8, h - 8, 0.1);
    else
        FillShaded(cr, Hex(0xEFE6D6), Hex(0x8A7A64), 3.5, 8, h - 8, 0.08);
    cairo_save(cr);
    cairo_translate(cr, w * 0.14, 12);
    // The picture is scaled so that 200 drawing units fill 72% of the card. With the offset of 14%
    // it is centred: a card 200 wide shows it from 28 to 172.
    cairo_scale(cr, w * 0.72 / 200, w * 0.72 / 200);
    DrawFood(cr, shape, false);
    cairo_restore(cr);
    // Name plate.
    RoundedRect(cr, 16, h - 52, w - 32, 34, 12);
    FillOutlined(cr, selected ? Hex(0xC8372D) : Hex(0x6A5A4A),
                 selected ? Hex(0x5A1410) : Hex(0x3A2E24), 2.5);
    TextStyle s;
    s.size = 20;
    s.script = static_cast<Script>(script);
    s.fill = Hex(0xFFFFFF);
    DrawTextCentered(cr, name, w / 2, h - 35, s, w - 48);
    if (selected) {
        double cx = w - 30, cy = 30, r = 20;
        Circle(cr, cx, cy, r);
        FillShaded(cr, Hex(0xF0442E), Hex(0xFFFFFF), 3.5, cy - r, cy + r, 0.25);
        cairo_set_line_width(cr, 5);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_move_to(cr, cx - 9, cy);
        cairo_line_to(cr, cx - 2, cy + 8);
        cairo_line_to(cr, cx + 10, cy - 7);
        cairo_stroke(cr);
    } else {
        // The veil comes last so that it also covers the food and the name plate. Drawn earlier,
        // it would dim only the card's background.
        RoundedRect(cr, 8, 8, w - 16, h - 16, 22);
        cairo_set_source_rgba(cr, 0.25, 0.2, 0.15, 0.12);
        cairo_fill(cr);
    }
}

}  // namespace artgen

namespace artgen {

// Repeats the card and name plate rectangles of DrawStockButton so that locked and open cards line
// up in a grid; change the measures in both. The padlock scales with the width, while the plate
// and margins are fixed pixels.
void DrawLockedStockButton(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The stocking card's shape, dimmed, with a padlock where the food would be.
    RoundedRect(cr, 8, 8, w - 16, h - 16, 22);
    FillShaded(cr, Hex(0x8E8272), Hex(0x4A3E32), 3.5, 8, h - 8, 0.08);
    RoundedRect(cr, 22, 22, w - 44, h - 80, 16);
    cairo_set_source_rgba(cr, 0.15, 0.1, 0.06, 0.25);
    cairo_fill(cr);
    double cx = w / 2, cy = h * 0.42, s = w / 200.0;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 14 * s, 22 * s, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 10 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x3A3028));
    // The path is kept so that the shackle's arc can be stroked again, narrower and lighter, which
    // leaves a dark edge around the metal.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5 * s);
    SetColor(cr, Hex(0xB8AC98));
    cairo_stroke(cr);
    // The legs carry the arc's ends straight down to cy. The lock's body starts at cy - 2 and is
    // drawn afterwards, so it hides the rounded ends of the legs.
    cairo_move_to(cr, cx - 22 * s, cy - 14 * s);
    cairo_line_to(cr, cx - 22 * s, cy);
    cairo_move_to(cr, cx + 22 * s, cy - 14 * s);
    cairo_line_to(cr, cx + 22 * s, cy);
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke(cr);
    RoundedRect(cr, cx - 34 * s, cy - 2 * s, 68 * s, 52 * s, 9 * s);
    FillShaded(cr, Hex(0xD9A441), Hex(0x5A3E14), 3, cy - 2 * s, cy + 50 * s, 0.3);
    Circle(cr, cx, cy + 20 * s, 7 * s);
    SetColor(cr, Hex(0x3A2418));
    cairo_fill(cr);
    // The keyhole's slot starts inside the circle above it, so the two join without a gap. It uses
    // the colour set for the circle.
    cairo_rectangle(cr, cx - 3 * s, cy + 22 * s, 6 * s, 14 * s);
    cairo_fill(cr);
    Shine(cr, cx - 26 * s, cy + 6 * s, cx - 4 * s, cy + 6 * s, 4 * s, 0.45);
    // An empty name plate: the name is not known yet.
    RoundedRect(cr, 16, h - 52, w - 32, 34, 12);
    FillOutlined(cr, Hex(0x5A4E42), Hex(0x2E261E), 2.5);
    TextStyle t;
    t.size = 22;
    t.fill = Hex(0xD8CCB8);
    DrawTextCentered(cr, "?", w / 2, h - 35, t, w - 48);
}

// Both states use the same radius, so turning a page changes only the colour and shine and the row
// of dots does not shift.
void DrawPageDot(Canvas& c, bool current) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.36;
    Circle(cr, cx, cy, r);
    if (current) {
        FillShaded(cr, kAmber, Hex(0x8E4A1E), r * 0.22, cy - r, cy + r, 0.3);
        Shine(cr, cx - r * 0.45, cy - r * 0.2, cx - r * 0.1, cy - r * 0.5, r * 0.18, 0.6);
    } else {
        FillShaded(cr, Hex(0xD8CCB8), Hex(0x6A5A4A), r * 0.2, cy - r, cy + r, 0.15);
    }
}

}  // namespace artgen
