/*
 * Paints the backdrops and full scenes of a night food stall: guest scenes, the main and title
 * backgrounds, and the ending pictures. The Draw functions at the end of the file are the entry
 * points; they layer sky, buildings, stall, figure and light from back to front, using the helpers
 * above them. Each one makes its own Rng with a seed that is fixed or derived from its arguments
 * and hands it by reference from helper to helper. The order and number of draws are therefore
 * part of the picture: an extra draw early on changes every later random detail. Apart from the
 * guest scene's light and shading, coordinates are fixed numbers and expect one particular canvas
 * size.
 */
#include "scenery.hpp"

#include <cmath>

#include "figure.hpp"

namespace artgen {
namespace {

// These colours are computed by calls to Hex at program start, so nothing here should be drawn
// from another file's static initialiser, which might run earlier.
const Rgb kNightTop = Hex(0x10162E), kNightLow = Hex(0x2E3A6B);
const Rgb kWood = Hex(0x8A5530), kWoodDark = Hex(0x4A2C18), kWoodLight = Hex(0xC08552);
const Rgb kLantern = Hex(0xD23A2C), kAmber = Hex(0xFFB547);

// Scatters n dots over the area from (0,0) to (w,h); zero or a negative n draws nothing. Each star
// takes four numbers from rng, so changing n also changes whatever the caller draws from the same
// rng afterwards.
void Stars(cairo_t* cr, double w, double h, int n, Rng& rng) {
    for (int i = 0; i < n; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(0.8, 2.2);
        cairo_set_source_rgba(cr, 1, 0.97, 0.88, rng.Range(0.35, 0.95));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Moon(cairo_t* cr, double x, double y, double r) {
    // The halo goes first because it is wider than the disc and must lie behind it.
    Glow(cr, x, y, r * 3.2, Hex(0xFFF2C8, 0.22));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The inner circle of the gradient is shifted up and left by 0.3 r, which puts the brightest
    // spot there and makes the flat disc look round.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.86, 0.62);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.8, 0.7, 0.5, 0.25);
    cairo_arc(cr, x + r * 0.3, y + r * 0.2, r * 0.18, 0, 2 * M_PI);
    cairo_arc(cr, x - r * 0.25, y + r * 0.35, r * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Rows of buildings with lit windows, standing on baseY.
void Skyline(cairo_t* cr, double x0, double x1, double baseY, double minH, double maxH,
             const Rgb& body, double litChance, Rng& rng) {
    // Places buildings side by side from x0 until x1 is passed. The last one may reach beyond x1,
    // so callers pass limits outside the visible area or set a clip.
    double x = x0;
    while (x < x1) {
        double w = rng.Range(50, 110), h = rng.Range(minH, maxH);
        // The extra 2 units reach below baseY, so no gap shows where the ground begins.
        cairo_rectangle(cr, x, baseY - h, w, h + 2);
        // A slightly different shade for each building keeps neighbours apart where they touch or
        // overlap.
        SetColor(cr, Shade(body, rng.Range(-0.15, 0.1)));
        cairo_fill(cr);
        // A grid of 8 by 10 windows with margins. A building 60 wide and 100 high gets columns at
        // 8, 24 and 40 and rows at 12, 32, 52 and 72 from its top left corner, so 12 possible
        // windows.
        for (double wy = baseY - h + 12; wy < baseY - 14; wy += 20)
            for (double wx = x + 8; wx < x + w - 12; wx += 16) {
                // A window stays dark when the draw exceeds litChance, so 0.3 lights about three
                // in ten. A lit window takes a second draw for its tint, which means that
                // litChance also affects the buildings that follow.
                if (rng.Range(0, 1) > litChance) continue;
                cairo_rectangle(cr, wx, wy, 8, 10);
                SetColor(cr, Mix(Hex(0xFFD98A), Hex(0xFFF3D6), rng.Range(0, 1)));
                cairo_fill(cr);
            }
        // The next building overlaps this one by up to 8 or leaves a gap of up to 6. As w is at
        // least 50, x grows by at least 42 each time and the loop ends.
        x += w + rng.Range(-8, 6);
    }
}

// Draws a hanging lantern around its centre, with rx and ry as the half-axes of the paper body.
// The cord and caps reach beyond that: the cord starts 30 above the body, whatever its size, so
// callers must leave room for it.
void Lantern(cairo_t* cr, double cx, double cy, double rx, double ry) {
    Glow(cr, cx, cy, rx * 4.2, Hex(0xFF8A3C, 0.35));
    cairo_set_line_width(cr, 3);
    SetColor(cr, kWoodDark);
    cairo_move_to(cr, cx, cy - ry - 30);
    cairo_line_to(cr, cx, cy - ry);
    cairo_stroke(cr);
    // The caps reach 4 units into the body's ends; the body is painted after them and covers that
    // overlap where it is wide enough.
    RoundedRect(cr, cx - rx * 0.55, cy - ry - 10, rx * 1.1, 14, 4);
    FillOutlined(cr, Hex(0x2A1A12), Hex(0x140C08), 2);
    RoundedRect(cr, cx - rx * 0.55, cy + ry - 4, rx * 1.1, 14, 4);
    FillOutlined(cr, Hex(0x2A1A12), Hex(0x140C08), 2);
    // The unit circle is scaled into an ellipse while the path is built. The restore comes before
    // the stroke so that the outline is 3 wide everywhere; cairo keeps the path across a restore.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Brightest a little up and left of the centre and dark towards the rim, as if lit from
    // within.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - rx * 0.2, cy - ry * 0.2, rx * 0.1, cx, cy, rx * 1.1);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.62, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.85, 0.24, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.12, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Hex(0x5A1410));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Ribs of the paper lantern.
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0.35, 0.08, 0.06, 0.5);
    // Seven ribs at quarter steps of ry; the two ends, where the body has no width, are left out.
    for (int i = -3; i <= 3; ++i) {
        double y = cy + ry * i / 4.0;
        // Half the body's width at this height, so each rib ends on the outline. For i = 2 it is
        // rx * sqrt(1 - 0.25), about 0.87 rx.
        double half = rx * std::sqrt(std::max(0.0, 1 - (i / 4.0) * (i / 4.0)));
        cairo_move_to(cr, cx - half, y);
        // Both control points lie 3 lower than the ends, so the rib sags by 2.25 in the middle and
        // suggests a round front.
        cairo_curve_to(cr, cx - half * 0.5, y + 3, cx + half * 0.5, y + 3, cx + half, y);
    }
    cairo_stroke(cr);
    // A steaming bowl painted on the paper: the stall's sign.
    cairo_set_source_rgba(cr, 0.16, 0.05, 0.04, 0.85);
    cairo_move_to(cr, cx - rx * 0.45, cy);
    cairo_curve_to(cr, cx - rx * 0.4, cy + ry * 0.45, cx + rx * 0.4, cy + ry * 0.45, cx + rx * 0.45,
                   cy);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    for (int i = -1; i <= 1; ++i) {
        // Each wisp swings 6 to the left, then 6 to the right, before ending above its start. The
        // swing is a fixed distance and doesn't shrink with rx, so small lanterns get relatively
        // wavier steam.
        cairo_move_to(cr, cx + i * rx * 0.2, cy - ry * 0.08);
        cairo_curve_to(cr, cx + i * rx * 0.2 - 6, cy - ry * 0.25, cx + i * rx * 0.2 + 6,
                       cy - ry * 0.35, cx + i * rx * 0.2, cy - ry * 0.5);
    }
    cairo_stroke(cr);
    Shine(cr, cx - rx * 0.6, cy - ry * 0.4, cx - rx * 0.35, cy - ry * 0.75, 4, 0.4);
}

// Draws wavy, nearly level lines over a surface that is already painted; alpha is the strongest
// opacity a line can have.
void WoodGrain(cairo_t* cr, double x, double y, double w, double h, Rng& rng, double alpha) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The wavy lines and their round caps would spill over the edges without this clip. Only the
    // restore at the end lifts it, so the two belong together.
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.5);
    // The gap to the next line is random as well, so the number of lines varies: a surface 96 high
    // gets between 9 and 19. Each line takes five numbers from rng.
    for (double yy = y + 4; yy < y + h; yy += rng.Range(5, 11)) {
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.05, alpha * rng.Range(0.4, 1));
        cairo_move_to(cr, x, yy);
        double a = rng.Range(-3, 3), b = rng.Range(-3, 3);
        cairo_curve_to(cr, x + w * 0.33, yy + a, x + w * 0.66, yy + b, x + w,
                       yy + rng.Range(-2, 2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A wooden plank with a top face and a front face.
void Counter(cairo_t* cr, double x, double y, double w, double topH, double frontH, Rng& rng) {
    // The front face starts at y + topH and is painted before the top face. The whole counter is
    // topH + frontH high, and it is opaque, so it hides whatever was drawn behind it.
    cairo_rectangle(cr, x, y + topH, w, frontH);
    VerticalGradient(cr, y + topH, y + topH + frontH, Shade(kWood, -0.2), Shade(kWoodDark, -0.2));
    cairo_fill(cr);
    WoodGrain(cr, x, y + topH, w, frontH, rng, 0.35);
    cairo_rectangle(cr, x, y, w, topH);
    VerticalGradient(cr, y, y + topH, Shade(kWoodLight, 0.1), kWood);
    cairo_fill(cr);
    WoodGrain(cr, x, y, w, topH, rng, 0.25);
    // A light strip 4 high, centred on the line where the two faces meet, reads as a worn edge
    // catching the light.
    cairo_rectangle(cr, x, y + topH - 2, w, 4);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + topH + frontH - 6, w, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
}

// Fills a shelf from left to right with book spines that stand on the line y + h.
void Books(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
    const Rgb cols[] = {Hex(0xB2503F), Hex(0x3F6FA0), Hex(0xD6A23C),
                        Hex(0x4E8A5A), Hex(0x7A4A8A), Hex(0xE0D4B8)};
    double bx = x;
    // Stops when 8 units or less remain. A book is less than 16 wide, so the last one can pass the
    // right end by less than 8.
    while (bx < x + w - 8) {
        // Heights vary between 70% and 100% of h; the top moves and the foot stays on the shelf.
        double bw = rng.Range(8, 16), bh = h * rng.Range(0.7, 1.0);
        cairo_rectangle(cr, bx, y + h - bh, bw, bh);
        // The 6 is the length of cols and must change with it.
        Rgb c = cols[rng.Next() % 6];
        FillOutlined(cr, c, Shade(c, -0.5), 1.2);
        bx += bw + 1;
    }
}

// Paints a view, then the frame over it. The view is sky and a skyline, and night adds stars and
// picks darker colours.
void Window(cairo_t* cr, double x, double y, double w, double h, Rng& rng, bool night) {
    cairo_rectangle(cr, x, y, w, h);
    if (night)
        VerticalGradient(cr, y, y + h, kNightTop, kNightLow);
    else
        VerticalGradient(cr, y, y + h, Hex(0xF6B26B), Hex(0xFBE3B0));
    cairo_fill(cr);
    // Stars and Skyline know nothing of the window, so this clip cuts them to the glass.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Stars scatters from the origin of the scene, so its range has to reach x + w; dots that fall
    // outside the glass are clipped away. The count follows the window's area: 260 by 200 asks for
    // 57.
    if (night) Stars(cr, w + x, y + h * 0.5, static_cast<int>(w * h / 900), rng);
    // Starts and ends 10 outside the glass, so that buildings are cut by the frame and don't stop
    // short of it.
    Skyline(cr, x - 10, x + w + 10, y + h, h * 0.2, h * 0.55, night ? Hex(0x1E2444) : Hex(0xB07A5A),
            0.3, rng);
    // The clip has to go before the frame is stroked, because half of the 6 wide line lies outside
    // the rectangle.
    cairo_restore(cr);
    // The border and the two crossing bars share one path and are stroked together.
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    SetColor(cr, Hex(0xDCD6CC));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Paints the backdrop for one place on a fixed area of 600 by 400. Every case covers the whole
// area first and then adds its objects, so nothing from an earlier picture shows through.
void DrawPlace(cairo_t* cr, Place place, Rng& rng) {
    const double W = 600, H = 400;
    // There is no default case: a Place value without a case here paints nothing at all, so a new
    // place needs its own case.
    switch (place) {
        case Place::Office: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0x55627E), Hex(0x3A4560));
            cairo_fill(cr);
            Window(cr, 30, 40, 260, 200, rng, true);
            cairo_rectangle(cr, 0, 300, W, 100);
            SetColor(cr, Hex(0x2C3348));
            cairo_fill(cr);
            RoundedRect(cr, 20, 270, 320, 26, 4);
            FillShaded(cr, Hex(0x9A9FAA), Hex(0x50545E), 2.5, 270, 296);
            RoundedRect(cr, 70, 180, 130, 88, 6);
            FillOutlined(cr, Hex(0x24272F), Hex(0x101218), 3);
            cairo_rectangle(cr, 78, 188, 114, 70);
            VerticalGradient(cr, 188, 258, Hex(0x8FD3FF), Hex(0x4C86C6));
            cairo_fill(cr);
            // Centred on the screen drawn just before, which spans 78 to 192 across and 188 to 258
            // down, so the light spreads from it over the desk and wall.
            Glow(cr, 135, 224, 110, Hex(0x8FD3FF, 0.25));
            for (int i = 0; i < 5; ++i) {
                // Each sheet lies 9 higher and 3 further right than the one below. At 10 high they
                // overlap by 1, so no wall shows between them.
                RoundedRect(cr, 230 + i * 3, 236 - i * 9, 80, 10, 2);
                FillOutlined(cr, Hex(0xF4F1EA), Hex(0x9A968C), 1.5);
            }
            for (int i = 0; i < 3; ++i) {
                RoundedRect(cr, 40 + i * 190, 0, 120, 10, 4);
                // With width 0 FillOutlined skips the stroke and just clears the path, so the
                // outline colour has no effect here.
                FillOutlined(cr, Hex(0xF4F6FF), Hex(0xAAB0C0), 0);
            }
            break;
        }
        case Place::Hospital: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0xCFE6E2), Hex(0x9CC7C2));
            cairo_fill(cr);
            cairo_rectangle(cr, 0, 310, W, 90);
            SetColor(cr, Hex(0x7FA9A8));
            cairo_fill(cr);
            RoundedRect(cr, 0, 230, W, 12, 6);
            FillShaded(cr, Hex(0xE8EEF0), Hex(0x8AA0A4), 2, 230, 242);
            RoundedRect(cr, 40, 60, 150, 250, 6);
            FillShaded(cr, Hex(0xE9EEF0), Hex(0x7A9096), 3, 60, 310, 0.05);
            cairo_arc(cr, 115, 130, 34, 0, 2 * M_PI);
            // The gradient runs over exactly the circle's height, 130 - 34 to 130 + 34.
            VerticalGradient(cr, 96, 164, kNightTop, kNightLow);
            // The path is kept because the same circle is stroked as a rim right after.
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0x7A9096));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_arc(cr, 300, 70, 30, 0, 2 * M_PI);
            FillOutlined(cr, Hex(0xFFFFFF), Hex(0x6E8088), 4);
            cairo_set_line_width(cr, 3);
            SetColor(cr, Hex(0x3A4A50));
            // Both hands start at the centre of the clock face, (300,70), and are stroked in one
            // go.
            cairo_move_to(cr, 300, 70);
            cairo_line_to(cr, 300, 50);
            cairo_move_to(cr, 300, 70);
            cairo_line_to(cr, 316, 76);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 4);
            SetColor(cr, Hex(0xA8B2B8));
            cairo_move_to(cr, 250, 120);
            cairo_line_to(cr, 250, 330);
            cairo_stroke(cr);
            // Covers the top of the pole. The fill is 90% opaque, so the pole shows through
            // faintly.
            RoundedRect(cr, 232, 120, 36, 50, 10);
            FillOutlined(cr, Hex(0xE6F4FA, 0.9), Hex(0x7FA0B0), 2.5);
            break;
        }
        case Place::School: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0xE8D8B8), Hex(0xCDB68E));
            cairo_fill(cr);
            RoundedRect(cr, 30, 40, 400, 190, 6);
            FillOutlined(cr, Hex(0x2F5A46), Hex(0x6E4A2A), 8);
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            for (int i = 0; i < 4; ++i) {
                double y = 80 + i * 34;
                cairo_move_to(cr, 60, y);
                // The limit is drawn again on each pass, so the line's length depends on several
                // draws. The passes up to x = 220 always run and none runs from 380 on, which
                // gives between 9 and 16 segments per line.
                for (double x = 60; x < 60 + rng.Range(180, 320); x += 20)
                    cairo_line_to(cr, x + 10, y + rng.Range(-6, 6));
            }
            cairo_stroke(cr);
            cairo_rectangle(cr, 0, 320, W, 80);
            SetColor(cr, Hex(0xA57A4E));
            cairo_fill(cr);
            // The gradient limits 300 and 318 match the top and bottom of these bars; the shading
            // would slip if only one of the two were changed.
            for (int i = 0; i < 2; ++i) {
                RoundedRect(cr, 40 + i * 200, 300, 150, 18, 3);
                FillShaded(cr, kWoodLight, kWoodDark, 2.5, 300, 318);
            }
            break;
        }
        case Place::Workshop: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0x9C7450), Hex(0x6E4E34));
            cairo_fill(cr);
            // Thin dark lines every 60 units divide the wall into boards; they stop at 300, behind
            // the workbench.
            for (double x = 0; x < W; x += 60) {
                cairo_rectangle(cr, x, 0, 2, 300);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
                cairo_fill(cr);
            }
            RoundedRect(cr, 40, 40, 300, 170, 4);
            FillOutlined(cr, Hex(0xC9A77A), Hex(0x6E4E34), 3);
            // Tools on the board: saw, hammer, chisels.
            cairo_new_path(cr);
            cairo_move_to(cr, 70, 80);
            cairo_line_to(cr, 190, 80);
            cairo_line_to(cr, 190, 110);
            cairo_line_to(cr, 70, 96);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0xC8CDD4), Hex(0x5A606A), 2.5, 80, 110);
            RoundedRect(cr, 190, 76, 34, 26, 6);
            FillShaded(cr, Hex(0xB0552F), Hex(0x5A2A14), 2.5, 76, 102);
            RoundedRect(cr, 250, 70, 12, 110, 4);
            FillShaded(cr, kWoodLight, kWoodDark, 2, 70, 180);
            RoundedRect(cr, 232, 64, 48, 22, 4);
            FillShaded(cr, Hex(0x6A707A), Hex(0x30343C), 2.5, 64, 86);
            for (int i = 0; i < 3; ++i) {
                RoundedRect(cr, 80 + i * 40, 130, 10, 60, 3);
                FillShaded(cr, kWoodLight, kWoodDark, 2, 130, 190);
            }
            // The bench starts at 290, and 24 + 86 brings it exactly to the bottom edge at 400.
            Counter(cr, 0, 290, W, 24, 86, rng);
            // Each plank lies 10 higher and 20 further right than the one before. The gradient
            // limits shift by the same i * 10, so all three are shaded alike.
            for (int i = 0; i < 3; ++i) {
                RoundedRect(cr, 50 + i * 20, 262 - i * 10, 220, 14, 3);
                FillShaded(cr, Hex(0xE2C08A), Hex(0x8A6A3A), 2, 262 - i * 10, 276 - i * 10);
            }
            break;
        }
        case Place::Stage: {
            cairo_rectangle(cr, 0, 0, W, H);
            SetColor(cr, Hex(0x1A1426));
            cairo_fill(cr);
            // Beams that widen from 20 at the top to 220 at the bottom. Their centres are 200
            // apart, so neighbours overlap slightly near the floor and the light adds up there.
            for (int i = 0; i < 3; ++i) {
                double x = 100 + i * 200;
                cairo_move_to(cr, x - 10, 0);
                cairo_line_to(cr, x + 10, 0);
                cairo_line_to(cr, x + 110, 340);
                cairo_line_to(cr, x - 110, 340);
                cairo_close_path(cr);
                // The middle beam is amber and the outer two are violet. All fade from 45% opacity
                // to 2%, so they have almost vanished by the time they reach the floor.
                VerticalGradient(cr, 0, 340, Hex(i == 1 ? 0xFFD98A : 0xC8A0FF, 0.45),
                                 Hex(0xFFFFFF, 0.02));
                cairo_fill(cr);
            }
            // One curtain at each side, 90 wide.
            for (int s = 0; s < 2; ++s) {
                double x0 = s ? W - 90 : 0;
                cairo_rectangle(cr, x0, 0, 90, H);
                cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x0 + 90, 0);
                // Seven evenly spaced stops alternate between a brighter and a darker red, which
                // reads as vertical folds. The gradient is measured from x0, so it has to be built
                // anew for each side.
                for (int k = 0; k <= 6; ++k)
                    cairo_pattern_add_color_stop_rgb(p, k / 6.0, k % 2 ? 0.45 : 0.62, 0.08, 0.12);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            }
            // The floor is painted after the beams and curtains and covers their lower ends.
            cairo_rectangle(cr, 0, 330, W, 70);
            SetColor(cr, Hex(0x3A2A22));
            cairo_fill(cr);
            cairo_set_line_width(cr, 5);
            SetColor(cr, Hex(0xA8ADB8));
            cairo_move_to(cr, 200, 330);
            cairo_line_to(cr, 200, 190);
            cairo_stroke(cr);
            RoundedRect(cr, 190, 166, 20, 32, 9);
            FillShaded(cr, Hex(0x50545E), Hex(0x202228), 2.5, 166, 198, 0.3);
            // These come last, so they lie in front of the beams and curtains.
            for (int i = 0; i < 20; ++i)
                Twinkle(cr, rng.Range(0, W), rng.Range(0, 200), rng.Range(3, 7),
                        Hex(0xFFE8A8, 0.7));
            break;
        }
        case Place::Street: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, kNightTop, kNightLow);
            cairo_fill(cr);
            Stars(cr, W, 150, 40, rng);
            // Starts and ends 20 outside the scene so that no building edge shows at the sides;
            // the road painted next begins at its base line, 300.
            Skyline(cr, -20, W + 20, 300, 90, 220, Hex(0x1E2444), 0.35, rng);
            cairo_rectangle(cr, 0, 300, W, 100);
            SetColor(cr, Hex(0x2A2C38));
            cairo_fill(cr);
            cairo_set_line_width(cr, 6);
            cairo_set_source_rgba(cr, 0.95, 0.9, 0.7, 0.6);
            // Dashes 40 long with a new one every 80, collected in one path so that a single
            // stroke draws them all.
            for (double x = 10; x < W; x += 80) {
                cairo_move_to(cr, x, 360);
                cairo_line_to(cr, x + 40, 360);
            }
            cairo_stroke(cr);
            for (int i = 0; i < 2; ++i) {
                double x = 60 + i * 420;
                cairo_rectangle(cr, x - 3, 150, 6, 150);
                SetColor(cr, Hex(0x3A3E48));
                cairo_fill(cr);
                // The halo is painted over the pole, and the bright lamp disc then goes over the
                // halo.
                Glow(cr, x, 150, 70, Hex(0xFFD98A, 0.5));
                cairo_arc(cr, x, 150, 10, 0, 2 * M_PI);
                SetColor(cr, Hex(0xFFF3D6));
                cairo_fill(cr);
            }
            // A parked car with warm headlights.
            RoundedRect(cr, 120, 270, 220, 60, 18);
            FillShaded(cr, Hex(0xE3C35C), Hex(0x5A4A1A), 3, 270, 330);
            // The cabin reaches 10 into the body and is painted after it, so it hides the body's
            // top outline where the two join.
            RoundedRect(cr, 160, 236, 130, 44, 14);
            FillShaded(cr, Hex(0xE3C35C), Hex(0x5A4A1A), 3, 236, 280);
            RoundedRect(cr, 172, 244, 106, 30, 8);
            FillOutlined(cr, Hex(0x2A3458), Hex(0x1A2038), 2);
            for (int s = 0; s < 2; ++s) {
                cairo_arc(cr, 160 + s * 140, 330, 18, 0, 2 * M_PI);
                FillOutlined(cr, Hex(0x22242A), Hex(0x101114), 3);
            }
            // Sits at the left end of the body, which starts at x = 120, so the car faces left.
            Glow(cr, 118, 300, 40, Hex(0xFFF0B0, 0.7));
            break;
        }
        case Place::Shop: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0xF3E9D6), Hex(0xDCCBB0));
            cairo_fill(cr);
            const Rgb goods[] = {Hex(0xE57373), Hex(0x64B5F6), Hex(0xFFD54F),
                                 Hex(0x81C784), Hex(0xBA68C8), Hex(0xFF8A65)};
            // Three shelves 80 apart. Goods stand on y + 56, the top edge of their shelf.
            for (int row = 0; row < 3; ++row) {
                double y = 60 + row * 80;
                RoundedRect(cr, 20, y + 56, 330, 10, 3);
                FillShaded(cr, Hex(0xB0B6C0), Hex(0x6A707A), 2, y + 56, y + 66);
                // The step is random too, from 30 to 44. Goods are between 22 and 32 wide, so they
                // mostly stand apart and can overlap by less than 2.
                for (double x = 28; x < 340; x += rng.Range(30, 44)) {
                    double h = rng.Range(30, 54), w = rng.Range(22, 32);
                    RoundedRect(cr, x, y + 56 - h, w, h, 4);
                    // The 6 is the number of colours in goods and must follow it.
                    Rgb c = goods[rng.Next() % 6];
                    FillShaded(cr, c, Shade(c, -0.5), 2, y + 56 - h, y + 56);
                }
            }
            cairo_rectangle(cr, 0, 320, W, 80);
            SetColor(cr, Hex(0xC9B48E));
            cairo_fill(cr);
            break;
        }
        case Place::Tatami: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0xF2E2BE), Hex(0xD9C08E));
            cairo_fill(cr);
            // Three panels 110 wide, placed every 120, which leaves a gap of 10 between them.
            for (int i = 0; i < 3; ++i) {
                double x = 20 + i * 120;
                cairo_rectangle(cr, x, 30, 110, 250);
                FillOutlined(cr, Hex(0xFBF4E2), Hex(0x8A6A3A), 5);
                cairo_set_line_width(cr, 2.5);
                SetColor(cr, Hex(0x8A6A3A));
                // Three inner lines make four columns, 110 / 4 = 27.5 wide; the next loop makes
                // six rows of 250 / 6, rounded to 41.7.
                for (int k = 1; k < 4; ++k) {
                    cairo_move_to(cr, x + k * 27.5, 30);
                    cairo_line_to(cr, x + k * 27.5, 280);
                }
                for (int k = 1; k < 6; ++k) {
                    cairo_move_to(cr, x, 30 + k * 41.7);
                    cairo_line_to(cr, x + 110, 30 + k * 41.7);
                }
                cairo_stroke(cr);
            }
            // Painted over the finished panels, so the light seems to come through them.
            Glow(cr, 200, 150, 200, Hex(0xFFE0A0, 0.25));
            cairo_rectangle(cr, 0, 290, W, 110);
            SetColor(cr, Hex(0xB7B06A));
            cairo_fill(cr);
            cairo_set_line_width(cr, 3);
            SetColor(cr, Hex(0x6E5A2A));
            cairo_move_to(cr, 0, 340);
            cairo_line_to(cr, W, 340);
            cairo_stroke(cr);
            RoundedRect(cr, 70, 300, 240, 22, 4);
            FillShaded(cr, Hex(0x6E3A1E), Hex(0x3A1E0E), 3, 300, 322);
            // From pi to 2 pi cairo goes through the top of the circle, because y points down.
            // Closing the path adds the flat base.
            cairo_arc(cr, 150, 288, 20, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0x4A6A5A), Hex(0x1E2E26), 3, 268, 300);
            RoundedRect(cr, 210, 278, 24, 22, 5);
            FillShaded(cr, Hex(0xE9E2D0), Hex(0x6E6252), 2.5, 278, 300);
            break;
        }
        case Place::Room: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, H, Hex(0x5E6E7A), Hex(0x44505C));
            cairo_fill(cr);
            Window(cr, 40, 40, 200, 170, rng, true);
            cairo_rectangle(cr, 0, 310, W, 90);
            SetColor(cr, Hex(0x6E5A48));
            cairo_fill(cr);
            RoundedRect(cr, 20, 270, 300, 20, 4);
            FillShaded(cr, kWoodLight, kWoodDark, 2.5, 270, 290);
            cairo_new_path(cr);
            cairo_move_to(cr, 90, 268);
            cairo_line_to(cr, 200, 268);
            cairo_line_to(cr, 190, 200);
            cairo_line_to(cr, 100, 200);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0x2A2E36), Hex(0x101216), 3);
            // Lies inside the dark case drawn before it, which narrows from 110 at the bottom to
            // 90 at the top.
            cairo_rectangle(cr, 106, 206, 78, 56);
            SetColor(cr, Hex(0x9ED36A));
            cairo_fill(cr);
            Glow(cr, 145, 234, 90, Hex(0xB8F08A, 0.25));
            RoundedRect(cr, 260, 226, 40, 44, 8);
            FillShaded(cr, Hex(0xB2503F), Hex(0x5A2420), 2.5, 226, 270);
            // The plant has its own generator with a fixed seed, so its leaves stay the same
            // however many numbers the window above takes from rng.
            Rng leaf(5);
            // Each leaf is scattered around the top of the pot and gets a slightly uneven outline
            // of six points. The leaves are painted after the pot and so hang over its rim.
            for (int i = 0; i < 6; ++i) {
                Blob(cr, 280 + leaf.Range(-16, 16), 208 + leaf.Range(-14, 10), 12, 8, 6, 0.2, leaf);
                FillOutlined(cr, Hex(0x5FA05A), Hex(0x2E5A2A), 2);
            }
            break;
        }
        case Place::Kitchen: {
            cairo_rectangle(cr, 0, 0, W, H);
            SetColor(cr, Hex(0xEDE7DA));
            cairo_fill(cr);
            cairo_set_line_width(cr, 1.5);
            SetColor(cr, Hex(0xC8BEA8));
            // Tile joints every 30 units. Both loops only add to the path, and one stroke after
            // them draws the whole grid, so crossings aren't painted twice.
            for (double x = 0; x < W; x += 30) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x, 280);
            }
            for (double y = 0; y < 280; y += 30) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, W, y);
            }
            cairo_stroke(cr);
            // Begins where the tiled wall ends and covers the lower half of the stroke's end caps
            // there.
            cairo_rectangle(cr, 0, 280, W, 120);
            VerticalGradient(cr, 280, 400, Hex(0xB8BEC8), Hex(0x7A808A));
            cairo_fill(cr);
            for (int i = 0; i < 2; ++i) {
                double x = 60 + i * 150;
                RoundedRect(cr, x, 214, 110, 66, 10);
                FillShaded(cr, Hex(0xA8AEB8), Hex(0x4A505A), 3, 214, 280, 0.3);
                // Three wisps per pot, rising from just above its rim at 214. The mirrored control
                // points give each an S shape.
                for (int k = 0; k < 3; ++k) {
                    cairo_set_line_width(cr, 5);
                    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
                    double sx = x + 30 + k * 25;
                    cairo_move_to(cr, sx, 206);
                    cairo_curve_to(cr, sx - 12, 180, sx + 12, 160, sx, 130);
                    cairo_stroke(cr);
                }
            }
            for (int i = 0; i < 4; ++i) {
                double x = 60 + i * 60;
                cairo_set_line_width(cr, 5);
                SetColor(cr, Hex(0x6A707A));
                cairo_move_to(cr, x, 20);
                cairo_line_to(cr, x, 90);
                cairo_stroke(cr);
                // The round end reaches up to 86 and the handle only down to 90, so painting it
                // second hides the end of the handle.
                cairo_arc(cr, x, 100, 14, 0, 2 * M_PI);
                FillShaded(cr, Hex(0xB8BEC8), Hex(0x4A505A), 2.5, 86, 114, 0.3);
            }
            break;
        }
        case Place::Harbour: {
            cairo_rectangle(cr, 0, 0, W, H);
            VerticalGradient(cr, 0, 250, kNightTop, Hex(0x3A4C80));
            cairo_fill(cr);
            Stars(cr, W, 160, 50, rng);
            Moon(cr, 120, 80, 34);
            cairo_rectangle(cr, 0, 250, W, 150);
            VerticalGradient(cr, 250, 400, Hex(0x22386A), Hex(0x10203E));
            cairo_fill(cr);
            // Ten flat strips, 14 apart, make the moon's reflection. They are centred near x =
            // 120, the same x as the moon above, and must move with it.
            for (int i = 0; i < 10; ++i) {
                cairo_rectangle(cr, 120 - 30 + rng.Range(-10, 10), 260 + i * 14,
                                60 + rng.Range(-20, 20), 3);
                cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.5);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, 460, 120, 30, 130);
            FillShaded(cr, Hex(0xF1ECE2), Hex(0x6A6A6A), 3, 120, 250);
            cairo_rectangle(cr, 460, 160, 30, 20);
            SetColor(cr, Hex(0xB23A32));
            cairo_fill(cr);
            // Centred over the tower, at 460 + 15, and a little above its top.
            Glow(cr, 475, 112, 90, Hex(0xFFF0B0, 0.55));
            cairo_new_path(cr);
            cairo_move_to(cr, 200, 300);
            cairo_line_to(cr, 380, 300);
            cairo_line_to(cr, 350, 336);
            cairo_line_to(cr, 230, 336);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0xE6E2D6), Hex(0x4A4A4A), 3, 300, 336);
            // The cabin stands on the deck line at 300, where the hull drawn before it begins.
            cairo_rectangle(cr, 270, 270, 50, 30);
            FillShaded(cr, Hex(0x2F5E8C), Hex(0x1A3450), 3, 270, 300);
            break;
        }
        case Place::Library: {
            cairo_rectangle(cr, 0, 0, W, H);
            SetColor(cr, Hex(0x5A3E2A));
            cairo_fill(cr);
            // Shelves follow every 75: 62 for the books, 10 for the board and 3 free above the
            // next row.
            for (int row = 0; row < 4; ++row) {
                double y = 20 + row * 75;
                Books(cr, 20, y, 360, 62, rng);
                // Painted after the books, so the board covers the lower half of their outlines.
                cairo_rectangle(cr, 14, y + 62, 372, 10);
                FillShaded(cr, kWood, kWoodDark, 2, y + 62, y + 72);
            }
            Glow(cr, 470, 150, 160, Hex(0xFFD98A, 0.35));
            cairo_new_path(cr);
            cairo_move_to(cr, 440, 120);
            cairo_line_to(cr, 500, 120);
            cairo_line_to(cr, 520, 160);
            cairo_line_to(cr, 420, 160);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0x4E8A5A), Hex(0x1E3A26), 3, 120, 160);
            break;
        }
    }
}

// Mood light over a scene: cold and dim for level 1, warm and glowing for level 4.
void MoodLight(cairo_t* cr, double w, double h, int level) {
    // A thin coloured film over everything painted so far. The default case serves level 4 and
    // also takes any number outside 1 to 3, so such a level gives the warmest light.
    switch (level) {
        case 1:
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source_rgba(cr, 0.08, 0.1, 0.25, 0.42);
            cairo_fill(cr);
            break;
        case 2:
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source_rgba(cr, 0.1, 0.12, 0.25, 0.15);
            cairo_fill(cr);
            break;
        case 3:
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source_rgba(cr, 1, 0.7, 0.3, 0.1);
            cairo_fill(cr);
            break;
        default:
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source_rgba(cr, 1, 0.65, 0.3, 0.16);
            cairo_fill(cr);
            Glow(cr, w * 0.7, h * 0.4, w * 0.45, Hex(0xFFD98A, 0.3));
            break;
    }
}

// Darkens the edges of a finished picture, so it has to come last. Inside 0.35 of the shorter side
// nothing changes.
void Vignette(cairo_t* cr, double w, double h, double alpha) {
    // The outer circle lies beyond the corners, so full alpha is never reached inside the picture.
    // At 720 by 1280 the radii are 252 and about 808; a corner is 734 from the centre and gets
    // about 87% of alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2,
                                                     h / 2, std::hypot(w, h) * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.05, alpha);
    cairo_set_source(cr, p);
    // Paints the whole surface without needing a path; w and h only shape the gradient.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void NorenAndRoof(cairo_t* cr, double w, Rng& rng) {
    // Roof board and eaves.
    cairo_new_path(cr);
    // The board and the beam reach 10 beyond both sides, which keeps their outlines out of the
    // picture.
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, w + 10, 0);
    cairo_line_to(cr, w + 10, 96);
    cairo_line_to(cr, -10, 96);
    cairo_close_path(cr);
    VerticalGradient(cr, 0, 96, Hex(0x3A2416), Hex(0x6A4226));
    cairo_fill(cr);
    WoodGrain(cr, 0, 0, w, 96, rng, 0.3);
    cairo_rectangle(cr, -10, 90, w + 20, 16);
    FillShaded(cr, kWood, kWoodDark, 3, 90, 106);
    // Curtain panels.
    int panels = 5;
    // With w = 720 each panel gets 140. It is drawn 6 narrower than that, which leaves slits
    // between the panels.
    double pw = (w - 20) / panels;
    for (int i = 0; i < panels; ++i) {
        double x = 10 + i * pw;
        RoundedRect(cr, x + 3, 100, pw - 6, 150, 6);
        FillShaded(cr, Hex(0x2E3F73), Hex(0x141C38), 3, 100, 250, 0.12);
        // White wave pattern along the hem.
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgba(cr, 0.96, 0.94, 0.9, 0.85);
        cairo_move_to(cr, x + 10, 230);
        // Each arc starts where the last one ended. In a panel of 140 there are six, from x + 10
        // to x + 130, inside the cloth that ends at x + 137.
        for (double xx = x + 10; xx < x + pw - 14; xx += 20)
            cairo_curve_to(cr, xx + 5, 220, xx + 15, 220, xx + 20, 230);
        cairo_stroke(cr);
    }
    // The stall's mark in the middle panel: a steaming bowl inside a circle.
    double cx = w / 2, cy = 170;
    // The centre w / 2 falls in the middle of a panel only because the number of panels is odd;
    // with an even number the mark would sit on a slit.
    cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
    FillOutlined(cr, Hex(0xF4F1EA), Hex(0xD8D2C4), 2);
    cairo_set_source_rgba(cr, 0.18, 0.25, 0.45, 1);
    cairo_move_to(cr, cx - 24, cy + 2);
    cairo_curve_to(cr, cx - 22, cy + 26, cx + 22, cy + 26, cx + 24, cy + 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 10, cy - 4);
        cairo_curve_to(cr, cx + i * 10 - 5, cy - 12, cx + i * 10 + 5, cy - 18, cx + i * 10,
                       cy - 26);
    }
    cairo_stroke(cr);
}

}  // namespace

// Combines the place, the mood light and the guest. The backdrop assumes 600 by 400, while the
// light and the vignette follow the real canvas size.
void DrawGuestScene(Canvas& c, const Look& look, int level) {
    cairo_t* cr = c.cr();
    // The seed depends on the place alone, so a place looks the same for every guest and every
    // level. A place with value 3 gets seed 100.
    Rng rng(static_cast<std::uint64_t>(look.place) * 31 + 7);
    DrawPlace(cr, look.place, rng);
    // Applied before the figure, so it tints the room but leaves the guest's colours alone. The
    // vignette at the end covers both.
    MoodLight(cr, c.width(), c.height(), level);
    cairo_save(cr);
    cairo_translate(cr, 340, 62);
    cairo_scale(cr, 0.82, 0.82);
    // Uses the figure's scaled coordinates. On the canvas its centre is at 62 + 420 * 0.82, about
    // 406, so on a picture 400 high only the upper part shows.
    SoftEllipseShadow(cr, 130, 420, 130, 22, 0.3);
    DrawFigure(cr, look, level);
    cairo_restore(cr);
    // Level 1 gets a heavier dark edge on top of its dim light.
    Vignette(cr, c.width(), c.height(), level == 1 ? 0.55 : 0.35);
}

void DrawMainBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = 720;
    // The fixed seed gives the same background each time it is drawn.
    Rng rng(2024);
    // Night sky and the town behind the stall.
    cairo_rectangle(cr, 0, 0, W, 780);
    VerticalGradient(cr, 0, 780, kNightTop, kNightLow);
    cairo_fill(cr);
    Stars(cr, W, 420, 90, rng);
    Moon(cr, 470, 300, 34);
    // The far row has taller buildings and stands on 640. The nearer, lower row on 700 covers its
    // feet, and the ground from 690 on covers the feet of both.
    Skyline(cr, -30, W + 30, 640, 120, 300, Hex(0x1B2142), 0.18, rng);
    Skyline(cr, -30, W + 30, 700, 60, 180, Hex(0x20254A), 0.12, rng);
    cairo_rectangle(cr, 0, 690, W, 90);
    VerticalGradient(cr, 690, 780, Hex(0x2C2A3A), Hex(0x3A3040));
    cairo_fill(cr);
    // Warm light under the roof spilling over the guests' seats.
    Glow(cr, W / 2, 560, 460, Hex(0xFFB060, 0.28));
    // Posts.
    for (int s = 0; s < 2; ++s) {
        // Both posts stand 14 from their edge, as 720 - 44 + 30 = 706.
        double x = s ? W - 44 : 14;
        cairo_rectangle(cr, x, 90, 30, 700);
        // Runs across the post, bright at 40% of the width and dark at both edges, so the flat bar
        // looks round. It starts at x and is therefore made separately for each post.
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 30, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.33, 0.2, 0.11);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.6, 0.38, 0.22);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.18, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Comes after the posts so that the beam and the curtain cover their upper ends.
    NorenAndRoof(cr, W, rng);
    // The cord starts at 340 - 58 - 30 = 252, just under the curtain's lower edge at 250, so the
    // lantern seems to hang from behind it.
    Lantern(cr, 96, 340, 44, 58);
    Lantern(cr, W - 96, 340, 44, 58);
    // Counter where the guests sit (their pictures end at about y = 824, behind it).
    Counter(cr, -10, 770, W + 20, 34, 96, rng);
    // The keeper's side: a worktop with the pot in the middle.
    cairo_rectangle(cr, 0, 900, W, 380);
    VerticalGradient(cr, 900, 1280, Hex(0x5A3A24), Hex(0x2E1C10));
    cairo_fill(cr);
    WoodGrain(cr, 0, 900, W, 380, rng, 0.25);
    // A dark strip from 896 to 904 covers the seam between the counter and the worktop.
    cairo_rectangle(cr, 0, 896, W, 8);
    SetColor(cr, Hex(0x24160C));
    cairo_fill(cr);
    // The pot's place: a steel plate with the fire's glow under it.
    RoundedRect(cr, 50, 900, 620, 300, 26);
    VerticalGradient(cr, 900, 1200, Hex(0x3E424A), Hex(0x1E2024));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2A2E34));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A wide red glow and a smaller, yellower one on top of it make the middle hotter. Both go
    // over the steel plate, so the light seems to lie on it.
    Glow(cr, W / 2, 1060, 330, Hex(0xFF7A2A, 0.45));
    Glow(cr, W / 2, 1080, 160, Hex(0xFFB040, 0.35));
    // Condiments and plates at the sides of the pot.
    RoundedRect(cr, 4, 1150, 46, 70, 10);
    FillShaded(cr, Hex(0xF2C230), Hex(0x6A5010), 3, 1150, 1220);
    RoundedRect(cr, 14, 1138, 26, 16, 4);
    FillShaded(cr, Hex(0xC0392B), Hex(0x5A1410), 2.5, 1138, 1154);
    // A stack of three plates, each 12 higher than the last. The circle is squashed to 35% while
    // the path is built, and the scale is dropped before the outline is stroked.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, W - 30, 1200 - i * 12);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
        cairo_restore(cr);
        FillShaded(cr, Hex(0xF4F1EA), Hex(0x6E6A60), 2.5, 1190 - i * 12, 1210 - i * 12, 0.1);
    }
    Vignette(cr, W, 1280, 0.35);
}

// Expects a canvas of 720 by 1280. Everything belonging to the stall is placed relative to sx and
// sy, so it can be moved as one; the town and road are fixed.
void DrawTitleBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = 720, H = 1280;
    Rng rng(77);
    cairo_rectangle(cr, 0, 0, W, H);
    // The gradient ends at 900. Cairo carries its last colour on below that, and the road covers
    // the picture from 930.
    VerticalGradient(cr, 0, 900, Hex(0x0B1026), Hex(0x3A3F78));
    cairo_fill(cr);
    Stars(cr, W, 700, 180, rng);
    Moon(cr, 540, 520, 52);
    // As on the main background, the taller row stands behind the lower one, and the road hides
    // the feet of both.
    Skyline(cr, -30, W + 30, 900, 160, 380, Hex(0x161B3A), 0.16, rng);
    Skyline(cr, -30, W + 30, 940, 80, 220, Hex(0x1C2244), 0.1, rng);
    cairo_rectangle(cr, 0, 930, W, 350);
    VerticalGradient(cr, 930, H, Hex(0x2A2838), Hex(0x15141E));
    cairo_fill(cr);
    // The stall, small, glowing in the street.
    double sx = W / 2, sy = 1010;
    Glow(cr, sx, sy - 40, 300, Hex(0xFFA24A, 0.35));
    cairo_rectangle(cr, sx - 160, sy - 150, 320, 140);
    VerticalGradient(cr, sy - 150, sy - 10, Hex(0xFFC878), Hex(0xE08A3A));
    cairo_fill(cr);
    // The keeper at work inside.
    cairo_save(cr);
    // Brings the figure's x = 130 to sx - 20: the offset 130 * 0.42 undoes what the scale makes of
    // it. The figure goes in before the curtain and the counter, so both can hide parts of it.
    cairo_translate(cr, sx - 20 - 130 * 0.42, sy - 136);
    cairo_scale(cr, 0.42, 0.42);
    DrawFigure(cr, LookFor(0), 3);
    cairo_restore(cr);
    // The steam is also drawn before the curtain and rises behind it.
    for (int i = 0; i < 3; ++i) {
        cairo_set_line_width(cr, 7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        double x = sx + 60 + i * 22;
        cairo_move_to(cr, x, sy - 24);
        cairo_curve_to(cr, x - 14, sy - 50, x + 14, sy - 70, x, sy - 96);
        cairo_stroke(cr);
    }
    for (int s2 = 0; s2 < 2; ++s2) {
        // The two posts mirror each other around sx, from 150 to 162 on either side.
        cairo_rectangle(cr, s2 ? sx + 150 : sx - 162, sy - 160, 12, 190);
        FillShaded(cr, kWood, kWoodDark, 2, sy - 160, sy + 30);
    }
    // Four panels of 76 placed every 78, which spans the space between the posts.
    for (int i = 0; i < 4; ++i) {
        RoundedRect(cr, sx - 156 + i * 78, sy - 156, 76, 56, 4);
        FillShaded(cr, Hex(0x2E3F73), Hex(0x141C38), 2, sy - 156, sy - 100);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, sx - 196, sy - 150);
    cairo_line_to(cr, sx + 196, sy - 150);
    cairo_line_to(cr, sx + 170, sy - 200);
    cairo_line_to(cr, sx - 170, sy - 200);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x6A4226), Hex(0x2A180C), 3, sy - 200, sy - 150);
    // The counter covers the lower part of the figure, so it has to follow DrawFigure.
    Counter(cr, sx - 176, sy - 20, 352, 14, 50, rng);
    // Stools for the guests.
    for (int i = 0; i < 3; ++i) {
        double x = sx - 110 + i * 110;
        cairo_rectangle(cr, x - 4, sy + 52, 8, 46);
        SetColor(cr, kWoodDark);
        cairo_fill(cr);
        // The seat is a flat ellipse of 30 by 9, painted after the leg so that it hides the leg's
        // top. Its gradient covers the same 9 above and below the centre.
        cairo_save(cr);
        cairo_translate(cr, x, sy + 52);
        cairo_scale(cr, 30, 9);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillShaded(cr, Hex(0xB2503F), Hex(0x4A1A12), 2.5, sy + 43, sy + 61);
    }
    Lantern(cr, sx - 180, sy - 100, 24, 32);
    // Reflection of the warm light on the road.
    cairo_save(cr);
    cairo_translate(cr, sx, sy + 90);
    cairo_scale(cr, 1, 0.25);
    Glow(cr, 0, 0, 260, Hex(0xFFB060, 0.3));
    cairo_restore(cr);
    Vignette(cr, W, H, 0.5);
}

// A dark gradient with 40 soft lights and no sharp shapes, dimmed at the edges.
void DrawEndingBackdrop(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = 720, H = 1280;
    Rng rng(404);
    cairo_rectangle(cr, 0, 0, W, H);
    VerticalGradient(cr, 0, H, Hex(0x141A34), Hex(0x2A2238));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        double r = rng.Range(20, 70);
        // Mix blends the opacity together with the colour, so each light is between 12% and 16%
        // opaque at its centre. Overlapping lights add up.
        Glow(cr, rng.Range(0, W), rng.Range(0, H), r,
             Mix(Hex(0xFFB547, 0.16), Hex(0xFF7A5A, 0.12), rng.Range(0, 1)));
    }
    Vignette(cr, W, H, 0.6);
}

// Draws one ending on 720 by 720. The number picks the sky and all random details; look picks the
// figure, where 0 or less means the keeper inside the stall.
void DrawEndingStill(Canvas& c, int number, int look) {
    cairo_t* cr = c.cr();
    const double W = 720, H = 720;
    Rng rng(static_cast<std::uint64_t>(number) * 131 + 5);
    // Four kinds of sky, so consecutive endings look different.
    struct Sky {
        Rgb top, low;
        bool sun, snow;
    };
    const Sky skies[] = {
        {Hex(0x3B4A8A), Hex(0xF7B27A), true, false},  // dawn
        {Hex(0x6A3A7A), Hex(0xFF9A5A), true, false},  // dusk
        {Hex(0x10162E), Hex(0x3A4A80), false, true},  // snowy night
        {Hex(0x7FB0E0), Hex(0xF6E0C0), true, false},  // bright morning
    };
    // The number must not be negative, as the remainder would then index before the array. Number
    // 6 gives entry 2, the snowy night.
    const Sky& sky = skies[number % 4];
    cairo_rectangle(cr, 0, 0, W, H);
    VerticalGradient(cr, 0, 470, sky.top, sky.low);
    cairo_fill(cr);
    // The sun has three positions and there are four skies, so the combination repeats only after
    // 12 numbers. Number 7 has sky 3 and its sun at 180 + 1 * 180 = 360.
    if (sky.sun)
        Glow(cr, 180 + (number % 3) * 180, 430, 220, Hex(0xFFE6A0, 0.7));
    else {
        Stars(cr, W, 300, 70, rng);
        Moon(cr, 560, 120, 40);
    }
    // The buildings take half of their colour from the sky, which makes them fit each of the four.
    // Fewer windows are lit when the sun is up.
    Skyline(cr, -30, W + 30, 470, 80, 230, Mix(sky.top, Hex(0x101020), 0.5), sky.sun ? 0.1 : 0.3,
            rng);
    cairo_rectangle(cr, 0, 470, W, 250);
    // Mixed from the low sky colour, so the ground picks up the light at the horizon.
    VerticalGradient(cr, 470, H, Mix(sky.low, Hex(0x3A2A22), 0.6), Hex(0x2A1E18));
    cairo_fill(cr);
    // The stall on the right, lit.
    Glow(cr, 520, 430, 240, Hex(0xFFB060, 0.35));
    cairo_rectangle(cr, 390, 300, 10, 220);
    cairo_rectangle(cr, 650, 300, 10, 220);
    SetColor(cr, kWoodDark);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 360, 300);
    cairo_line_to(cr, 690, 300);
    cairo_line_to(cr, 660, 256);
    cairo_line_to(cr, 390, 256);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x6A4226), Hex(0x2A180C), 3, 256, 300);
    // Four cloths from x = 400 to 649, which just fills the gap between the posts at 400 and 650.
    for (int i = 0; i < 4; ++i) {
        RoundedRect(cr, 400 + i * 63, 300, 60, 60, 4);
        FillShaded(cr, Hex(0x2E3F73), Hex(0x141C38), 2, 300, 360);
    }
    Counter(cr, 370, 450, 310, 16, 60, rng);
    Lantern(cr, 380, 350, 26, 34);
    // A guest stands large in the foreground at the left, painted over the finished scene and
    // therefore in front of the stall.
    if (look > 0) {
        cairo_save(cr);
        cairo_translate(cr, 20, 196);
        cairo_scale(cr, 1.3, 1.3);
        SoftEllipseShadow(cr, 130, 430, 120, 20, 0.35);
        DrawFigure(cr, LookFor(look), 4);
        cairo_restore(cr);
    } else {
        cairo_save(cr);
        cairo_translate(cr, 430, 226);
        cairo_scale(cr, 0.62, 0.62);
        DrawFigure(cr, LookFor(0), 4);
        cairo_restore(cr);
        // Painted a second time, over the same area, because the keeper has just been drawn on top
        // of the first counter. This puts the keeper behind it again.
        Counter(cr, 370, 450, 310, 16, 60, rng);
        // A row of small lanterns across the top, from x = 40 to 670, with every second one 16
        // lower.
        for (int i = 0; i < 10; ++i) Lantern(cr, 40 + i * 70, 40 + (i % 2) * 16, 14, 18);
    }
    // Snow or sparkles come after the figure and so fall in front of it; only the vignette lies
    // above them.
    if (sky.snow)
        for (int i = 0; i < 90; ++i) {
            cairo_arc(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(1.5, 4), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.5, 0.9));
            cairo_fill(cr);
        }
    else
        for (int i = 0; i < 14; ++i)
            Twinkle(cr, rng.Range(0, W), rng.Range(0, 420), rng.Range(4, 9), Hex(0xFFF0C0, 0.8));
    Vignette(cr, W, H, 0.4);
}

// Paints confetti and the keeper with no background. The rest of a new canvas stays transparent,
// so the picture can be laid over another one.
void DrawClearedKeeper(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(303);
    const Rgb conf[] = {Hex(0xD23A2C), Hex(0xFFB547), Hex(0x5FA05A), Hex(0x3F6FA0), Hex(0xF3A6C8)};
    for (int i = 0; i < 40; ++i) {
        // Each piece gets its own saved transform; without that the moves and turns would add up
        // from piece to piece.
        cairo_save(cr);
        cairo_translate(cr, rng.Range(0, 260), rng.Range(0, 300));
        // Half a turn is enough, because a rectangle looks the same after 180 degrees.
        cairo_rotate(cr, rng.Range(0, M_PI));
        cairo_rectangle(cr, -6, -3, 12, 6);
        // The 5 is the number of colours in conf and must change with it.
        SetColor(cr, conf[rng.Next() % 5]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Drawn after the loop, so all the confetti lies behind the figure.
    DrawFigure(cr, LookFor(0), 4);
}

}  // namespace artgen
