/*
 * Draws foods as layered vector shapes in a box of roughly 200 x 200 units, and picks the shape
 * for a food from its English name or, failing that, from its id. A caller passes the result of
 * ShapeFor to DrawFood, which either puts a shadow under the shape or shows it half sunk in broth,
 * and leaves the drawing itself to DrawShape. Shapes are painted back to front, so the order of
 * calls inside a case decides what covers what. Coordinates are fixed numbers, and details laid
 * over a shared body repeat that body's numbers.
 */
#include "foods.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "figure.hpp"

namespace artgen {
namespace {

Rgb Line(const Rgb& c) { return Shade(c, -0.6); }

// Strokes the same line twice, 10 wide in dark and then 6 wide in light, which leaves a dark edge
// of 2 units on either side. Callers draw it before the pieces so that they appear threaded on it.
void Skewer(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_set_line_width(cr, 10);
    SetColor(cr, Hex(0x7A5A30));
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0xE6C690));
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A short cylinder seen from above at an angle: side band then top face.
void Cylinder(cairo_t* cr, double cx, double top, double rx, double ry, double h, const Rgb& side,
              const Rgb& face) {
    // The side band runs down the left edge, along the lower half of an ellipse and up the right
    // edge. With y pointing down, the negative arc from pi to 0 passes through pi/2, the lowest
    // point, so the band bulges downwards. The restore comes before the outline is drawn, so the
    // scaling bends the path but not the pen. The top face goes on last and hides the band's
    // straight upper edge.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, top + h);
    cairo_save(cr);
    cairo_translate(cr, cx, top + h);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, top);
    cairo_close_path(cr);
    FillShaded(cr, side, Line(side), 4, top, top + h + ry, 0.1);
    Ellipse(cr, cx, top, rx, ry);
    FillShaded(cr, face, Line(side), 4, top - ry, top + ry, 0.15);
}

// A horizontal tube with its open end to the right.
void Tube(cairo_t* cr, const Rgb& body, const Rgb& burnt, const Rgb& core, bool hollow) {
    double x0 = 28, x1 = 160, cy = 100, r = 34;
    cairo_new_path(cr);
    cairo_move_to(cr, x1, cy - r);
    cairo_line_to(cr, x0, cy - r);
    cairo_curve_to(cr, x0 - 18, cy - r, x0 - 18, cy + r, x0, cy + r);
    cairo_line_to(cr, x1, cy + r);
    cairo_close_path(cr);
    FillShaded(cr, body, Line(burnt), 4, cy - r, cy + r, 0.2);
    // Browned bands, as from the grill.
    cairo_save(cr);
    // The body outline is built a second time, now as a clip, so that the bands cannot spill over
    // the rounded left end or past the right edge.
    cairo_move_to(cr, x1, cy - r);
    cairo_line_to(cr, x0, cy - r);
    cairo_curve_to(cr, x0 - 18, cy - r, x0 - 18, cy + r, x0, cy + r);
    cairo_line_to(cr, x1, cy + r);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Gives six bands, with x at 22, 48, 74, 100, 126 and 152. Each reaches from y 56 to 128 while
    // the body spans 66 to 134, so the browning runs over the top edge and stops short of the
    // bottom one.
    for (double x = x0 - 6; x < x1; x += 26) {
        Ellipse(cr, x + 10, cy - 8, 11, r + 2);
        SetColor(cr, WithAlpha(burnt, 0.75));
        cairo_fill(cr);
    }
    // The clip ends at x1 = 160, but the end face reaches to 175, so the clip has to go before the
    // face is drawn.
    cairo_restore(cr);
    Ellipse(cr, x1, cy, 15, r);
    FillShaded(cr, Shade(body, 0.25), Line(burnt), 4, cy - r, cy + r, 0.05);
    Ellipse(cr, x1, cy, 8, r * 0.5);
    // For a hollow tube the inner ellipse is a dark hole and core only sets the colour of its rim;
    // otherwise core fills it.
    FillOutlined(cr, hollow ? Hex(0x3A2418) : core, Line(core), 2);
    Shine(cr, x0 + 10, cy - r + 10, x1 - 20, cy - r + 8, 5, 0.4);
}

// Scatters n small ellipses with centres in the given rectangle. Nothing is clipped here, so
// callers keep the rectangle well inside the food or set a clip first. The generator is local to
// the call, so adding specks to one layer does not shift those of another.
void Speckles(cairo_t* cr, double x0, double y0, double x1, double y1, int n, const Rgb& c,
              double r, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        Ellipse(cr, rng.Range(x0, x1), rng.Range(y0, y1), r * rng.Range(0.6, 1.2),
                r * rng.Range(0.5, 1));
        SetColor(cr, c);
        cairo_fill(cr);
    }
}

// Three faces that share their edges: the front is 110 x 64, and the top leans 36 to the right and
// 30 up. The tofu cases place their browning and grill marks with these same numbers, so a change
// here has to be carried over there.
void Box(cairo_t* cr, const Rgb& top, const Rgb& front, const Rgb& side, const Rgb& line) {
    // Front face, right side face, top face.
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 96);
    cairo_line_to(cr, 140, 96);
    cairo_line_to(cr, 140, 160);
    cairo_line_to(cr, 30, 160);
    cairo_close_path(cr);
    FillShaded(cr, front, line, 4, 96, 160, 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, 140, 96);
    cairo_line_to(cr, 176, 66);
    cairo_line_to(cr, 176, 128);
    cairo_line_to(cr, 140, 160);
    cairo_close_path(cr);
    FillShaded(cr, side, line, 4, 66, 160, 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 96);
    cairo_line_to(cr, 66, 66);
    cairo_line_to(cr, 176, 66);
    cairo_line_to(cr, 140, 96);
    cairo_close_path(cr);
    FillShaded(cr, top, line, 4, 66, 96, 0.12);
}

// Paints one shape in the current transformation. Colour, line width and line join are left as the
// last step set them; DrawFood's save and restore keep that from reaching the caller.
void DrawShape(cairo_t* cr, FoodShape shape) {
    switch (shape) {
        case FoodShape::Daikon: {
            Cylinder(cr, 100, 82, 72, 32, 48, Hex(0xD9A352), Hex(0xF1CF8E));
            cairo_set_line_width(cr, 2.5);
            cairo_set_source_rgba(cr, 0.6, 0.38, 0.15, 0.55);
            Ellipse(cr, 100, 82, 52, 22);
            cairo_stroke(cr);
            cairo_move_to(cr, 72, 82);
            cairo_line_to(cr, 128, 82);
            cairo_move_to(cr, 100, 70);
            cairo_line_to(cr, 100, 94);
            cairo_stroke(cr);
            Shine(cr, 50, 74, 80, 62, 5, 0.5);
            break;
        }
        // Built round its own centre and then tilted by 0.25 radians, about 14 degrees
        // anticlockwise on screen. The sides bulge most below the middle, which makes the lower
        // end the blunt one.
        case FoodShape::Egg:
            cairo_save(cr);
            cairo_translate(cr, 100, 104);
            cairo_rotate(cr, -0.25);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -70);
            cairo_curve_to(cr, 44, -70, 58, 10, 54, 28);
            cairo_curve_to(cr, 48, 62, 22, 70, 0, 70);
            cairo_curve_to(cr, -22, 70, -48, 62, -54, 28);
            cairo_curve_to(cr, -58, 10, -44, -70, 0, -70);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0xCF8E43), Hex(0x6A3E16), 4, -70, 70, 0.28);
            Shine(cr, -30, -30, -14, -54, 8, 0.55);
            cairo_restore(cr);
            break;
        case FoodShape::Konnyaku: {
            cairo_new_path(cr);
            cairo_move_to(cr, 100, 34);
            cairo_line_to(cr, 172, 152);
            cairo_line_to(cr, 28, 152);
            cairo_close_path(cr);
            // Round joins on wide strokes give the triangle its soft corners. The 16 wide dark
            // stroke is followed by a 9 wide one in the body colour, which leaves a dark rim of
            // 3.5 units outside; the fill then closes the middle in that same colour. The path is
            // preserved through both strokes for this reason.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 16);
            SetColor(cr, Hex(0x4E463F));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 9);
            SetColor(cr, Hex(0x847A70));
            cairo_stroke_preserve(cr);
            FillShaded(cr, Hex(0x847A70), Hex(0x847A70), 0, 34, 152, 0.15);
            cairo_new_path(cr);
            cairo_move_to(cr, 28, 152);
            cairo_line_to(cr, 172, 152);
            cairo_line_to(cr, 166, 168);
            cairo_line_to(cr, 34, 168);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0x5E554C), Hex(0x3A332C), 4);
            // A slightly smaller triangle serves as clip, so neither specks nor score lines reach
            // the rim.
            cairo_save(cr);
            cairo_move_to(cr, 100, 44);
            cairo_line_to(cr, 162, 148);
            cairo_line_to(cr, 38, 148);
            cairo_close_path(cr);
            cairo_clip(cr);
            Speckles(cr, 30, 40, 170, 150, 70, Hex(0x3A332C, 0.7), 2.2, 9);
            cairo_set_line_width(cr, 2.5);
            cairo_set_source_rgba(cr, 0.25, 0.2, 0.18, 0.5);
            // Each step adds one line leaning right and its mirror image about x = 100. The range
            // is wider than the triangle so that the corners are covered too, and the clip trims
            // the rest. All lines are stroked together after the loop, so the half-transparent
            // crossings do not turn darker.
            for (double d = -80; d < 120; d += 18) {
                cairo_move_to(cr, 40 + d, 150);
                cairo_line_to(cr, 100 + d, 40);
                cairo_move_to(cr, 160 - d, 150);
                cairo_line_to(cr, 100 - d, 40);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            Shine(cr, 76, 86, 94, 56, 5, 0.35);
            break;
        }
        case FoodShape::Chikuwa:
            Tube(cr, Hex(0xF3DDB0), Hex(0xB8733A), Hex(0xF3DDB0), true);
            break;
        case FoodShape::BurdockRoll:
            Tube(cr, Hex(0xD7A46A), Hex(0x8E5A2E), Hex(0x4A3020), false);
            break;
        // Speck layers go from large to small, with the small dark ones on top. No clip is needed
        // to keep the centres on the body: the farthest corner, (150, 140), lies about 0.91 of the
        // way from the blob's centre to its unroughened edge.
        case FoodShape::Ganmodoki: {
            Rng rng(41);
            Blob(cr, 100, 108, 74, 52, 14, 0.06, rng);
            FillShaded(cr, Hex(0xC98A40), Hex(0x6A4016), 4, 56, 160, 0.25);
            Speckles(cr, 50, 80, 150, 140, 10, Hex(0xE86A2A), 4, 3);
            Speckles(cr, 50, 80, 150, 140, 12, Hex(0x5A8A3A), 3, 4);
            Speckles(cr, 50, 80, 150, 140, 18, Hex(0x2A1E14, 0.7), 1.6, 5);
            Shine(cr, 58, 84, 96, 66, 6, 0.35);
            break;
        }
        case FoodShape::Atsuage:
            Box(cr, Hex(0xC7823A), Hex(0xF3E3BE), Hex(0xB06E2E), Hex(0x5A3414));
            // Browned strip along the upper 8 units of the Box front face.
            cairo_rectangle(cr, 30, 96, 110, 8);
            SetColor(cr, Hex(0xB8763A));
            cairo_fill(cr);
            Speckles(cr, 70, 70, 170, 92, 14, Hex(0x8A4E1E, 0.6), 3, 6);
            break;
        case FoodShape::GrilledTofu:
            Box(cr, Hex(0xEEE2C2), Hex(0xF5ECD4), Hex(0xD8C8A2), Hex(0x7A6A4A));
            cairo_set_line_width(cr, 7);
            SetColor(cr, Hex(0x6A4420, 0.85));
            // Grill marks run parallel to the front edge of the Box top face, with t as the depth:
            // 0 is the front edge, 1 the back. For t = 0.2 the line goes from x 47.2 to 137.2 at y
            // 90, which is 10 units in from both slanted sides.
            for (int i = 0; i < 4; ++i) {
                double t = 0.2 + i * 0.2;
                cairo_move_to(cr, 30 + 36 * t + 10, 96 - 30 * t);
                cairo_line_to(cr, 140 + 36 * t - 10, 96 - 30 * t);
            }
            cairo_stroke(cr);
            break;
        case FoodShape::Tsumire:
            Skewer(cr, 40, 186, 166, 14);
            for (int i = 0; i < 3; ++i) {
                // The steps follow the skewer: the centres are (66, 150), (104, 98) and (142, 46),
                // each within one unit of the line from (40, 186) to (166, 14). Moving the skewer
                // means changing these steps as well.
                double x = 66 + i * 38, y = 150 - i * 52;
                // A new seed for each ball gives it an outline of its own; the specks use 70 + i
                // for the same reason.
                Rng rng(60 + i);
                Blob(cr, x, y, 30, 28, 10, 0.07, rng);
                FillShaded(cr, Hex(0x9A8672), Hex(0x4A3A2A), 4, y - 28, y + 28, 0.22);
                Speckles(cr, x - 20, y - 18, x + 20, y + 18, 10, Hex(0x5A4A3A, 0.6), 2, 70 + i);
                Shine(cr, x - 16, y - 10, x - 6, y - 20, 4, 0.4);
            }
            break;
        case FoodShape::Hanpen:
            cairo_save(cr);
            cairo_translate(cr, 100, 104);
            cairo_rotate(cr, -0.12);
            RoundedRect(cr, -64, -54, 128, 108, 26);
            FillShaded(cr, Hex(0xF8F4E8), Hex(0x9A927E), 4, -54, 54, 0.05);
            RoundedRect(cr, -58, 30, 116, 22, 12);
            cairo_set_source_rgba(cr, 0.85, 0.72, 0.45, 0.35);
            cairo_fill(cr);
            Shine(cr, -40, -30, 10, -40, 8, 0.6);
            cairo_restore(cr);
            break;
        case FoodShape::Shirataki: {
            // A knot of thin noodles: two wide loops tied in the middle.
            for (int pass = 0; pass < 2; ++pass) {
                // Seven nested rings per loop, from 46 x 34 down to 31 x 22, each 2 units lower
                // than the one before. The two sides mirror each other in position and tilt.
                for (int i = 0; i < 7; ++i) {
                    for (int side = -1; side <= 1; side += 2) {
                        cairo_save(cr);
                        cairo_translate(cr, 100 + side * 40, 104 + (i - 3) * 2);
                        cairo_rotate(cr, side * 0.35);
                        cairo_scale(cr, 46 - i * 2.5, 34 - i * 2);
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                        // Dropping the scale before the stroke keeps the noodles equally thick all
                        // the way round; otherwise the pen would be stretched with the ring.
                        cairo_restore(cr);
                        // The first pass lays down all the dark 7 wide strokes, the second all the
                        // light 3.5 wide ones. Doing both per ring would let the dark edge of a
                        // later ring cover the light strands of earlier ones.
                        if (pass == 0) {
                            cairo_set_line_width(cr, 7);
                            cairo_set_source_rgba(cr, 0.42, 0.38, 0.34, 0.9);
                        } else {
                            cairo_set_line_width(cr, 3.5);
                            cairo_set_source_rgba(cr, 0.95, 0.92, 0.84, 1);
                        }
                        cairo_stroke(cr);
                    }
                }
            }
            // The tie comes last, over the place where the two loops meet.
            RoundedRect(cr, 86, 78, 28, 52, 8);
            FillShaded(cr, Hex(0xB8894A), Hex(0x5A3E1A), 3, 78, 130);
            break;
        }
        case FoodShape::MochiPouch: {
            cairo_new_path(cr);
            cairo_move_to(cr, 70, 74);
            cairo_curve_to(cr, 20, 96, 20, 172, 100, 172);
            cairo_curve_to(cr, 180, 172, 180, 96, 130, 74);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0xC98E45), Hex(0x6A4416), 4, 74, 172, 0.22);
            // Gathered top.
            cairo_new_path(cr);
            cairo_move_to(cr, 74, 78);
            cairo_curve_to(cr, 54, 40, 80, 30, 100, 60);
            cairo_curve_to(cr, 120, 30, 146, 40, 126, 78);
            cairo_close_path(cr);
            FillShaded(cr, Hex(0xD49C55), Hex(0x6A4416), 4, 30, 78, 0.2);
            // The band from y 70 to 84 hides the seam between the pouch, which starts at 74, and
            // the gathered top, which ends at 78.
            RoundedRect(cr, 66, 70, 68, 14, 6);
            FillShaded(cr, Hex(0xB28048), Hex(0x5A3A14), 3, 70, 84);
            Speckles(cr, 50, 100, 150, 160, 14, Hex(0x8A5A22, 0.5), 3, 8);
            Shine(cr, 48, 118, 60, 98, 6, 0.35);
            break;
        }
        case FoodShape::Potato: {
            Rng rng(21);
            Blob(cr, 100, 106, 66, 56, 12, 0.08, rng);
            FillShaded(cr, Hex(0xE7C673), Hex(0x7A5A20), 4, 50, 162, 0.25);
            Speckles(cr, 50, 70, 150, 150, 8, Hex(0xB8913A, 0.6), 4, 22);
            Shine(cr, 60, 80, 92, 64, 7, 0.45);
            break;
        }
        case FoodShape::CabbageRoll: {
            double x0 = 30, x1 = 170, cy = 104, r = 46;
            // The corner radius is half the height, so both ends become half circles.
            RoundedRect(cr, x0, cy - r, x1 - x0, 2 * r, r);
            FillShaded(cr, Hex(0xB7D27E), Hex(0x4E6A28), 4, cy - r, cy + r, 0.25);
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgba(cr, 0.95, 1, 0.85, 0.7);
            for (int i = 0; i < 4; ++i) {
                double x = x0 + 24 + i * 32;
                cairo_move_to(cr, x, cy - r + 6);
                cairo_curve_to(cr, x + 8, cy - 10, x - 8, cy + 10, x + 4, cy + r - 6);
            }
            cairo_stroke(cr);
            // Drawn after the veins so that it wraps over them, and 2 units taller than the roll
            // at top and bottom.
            cairo_rectangle(cr, 92, cy - r - 2, 16, 2 * r + 4);
            FillShaded(cr, Hex(0xB8894A), Hex(0x5A3E1A), 3, cy - r, cy + r);
            Shine(cr, x0 + 20, cy - r + 12, 84, cy - r + 6, 6, 0.4);
            break;
        }
        case FoodShape::Wiener:
            Skewer(cr, 36, 180, 170, 24);
            for (int i = 0; i < 2; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 76 + i * 54, 136 - i * 62);
                // The skewer climbs 156 over a run of 134, an angle of about 0.86 radians, so this
                // turn lays each sausage along it. Its cuts and shine are then placed in the
                // sausage's own upright coordinates.
                cairo_rotate(cr, -0.86);
                RoundedRect(cr, -52, -22, 104, 44, 22);
                FillShaded(cr, Hex(0xC8553A), Hex(0x5A1E12), 4, -22, 22, 0.28);
                cairo_set_line_width(cr, 3);
                SetColor(cr, Hex(0x7A2A1A, 0.7));
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, k * 24 - 6, -16);
                    cairo_line_to(cr, k * 24 + 6, -4);
                }
                cairo_stroke(cr);
                Shine(cr, -36, -12, 20, -14, 5, 0.45);
                cairo_restore(cr);
            }
            break;
        case FoodShape::Octopus:
            Skewer(cr, 44, 186, 164, 14);
            for (int i = 0; i < 3; ++i) {
                // Centres (68, 150), (104, 100) and (140, 50) keep the pieces on the skewer,
                // within two units of its line.
                double x = 68 + i * 36, y = 150 - i * 50;
                cairo_new_path(cr);
                cairo_move_to(cr, x - 30, y - 10);
                cairo_curve_to(cr, x - 20, y - 36, x + 30, y - 30, x + 32, y - 4);
                cairo_curve_to(cr, x + 34, y + 22, x + 4, y + 26, x - 6, y + 14);
                cairo_curve_to(cr, x - 14, y + 4, x - 34, y + 10, x - 30, y - 10);
                cairo_close_path(cr);
                FillShaded(cr, Hex(0xB83A4A), Hex(0x5A1420), 4, y - 34, y + 26, 0.25);
                // Three suckers along the lower edge, each 11 to the right of the last and 3
                // higher, following the curve of the body.
                for (int k = 0; k < 3; ++k) {
                    Ellipse(cr, x - 2 + k * 11, y + 12 - k * 3, 4.5, 3.5);
                    FillOutlined(cr, Hex(0xF6E6E0), Hex(0xC87A80), 1.5);
                }
            }
            break;
        case FoodShape::BeefTendon:
            Skewer(cr, 44, 186, 164, 14);
            for (int i = 0; i < 3; ++i) {
                // The steps of 34 and 48 keep the pieces threaded on the skewer; the outline below
                // is given relative to (x, y), so all three share one form.
                double x = 70 + i * 34, y = 150 - i * 48;
                cairo_new_path(cr);
                cairo_move_to(cr, x - 30, y - 14);
                cairo_curve_to(cr, x - 10, y - 26, x + 10, y - 6, x + 30, y - 18);
                cairo_curve_to(cr, x + 36, y, x + 30, y + 10, x + 26, y + 18);
                cairo_curve_to(cr, x + 6, y + 26, x - 10, y + 8, x - 30, y + 18);
                cairo_curve_to(cr, x - 36, y + 4, x - 34, y - 6, x - 30, y - 14);
                cairo_close_path(cr);
                FillShaded(cr, Hex(0x9A6234), Hex(0x4A2A10), 4, y - 26, y + 26, 0.25);
                cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.4);
                Ellipse(cr, x - 6, y - 2, 12, 6);
                cairo_fill(cr);
            }
            break;
        case FoodShape::YuzuMeatball:
            Skewer(cr, 40, 186, 166, 14);
            for (int i = 0; i < 3; ++i) {
                double x = 66 + i * 38, y = 150 - i * 52;
                Rng rng(80 + i);
                Blob(cr, x, y, 30, 28, 10, 0.05, rng);
                FillShaded(cr, Hex(0x8E5A2C), Hex(0x3E220C), 4, y - 28, y + 28, 0.3);
                Shine(cr, x - 16, y - 8, x - 4, y - 20, 5, 0.55);
                // The strip of peel is turned about its own centre, and the restore puts the
                // coordinates back for the next ball.
                cairo_save(cr);
                cairo_translate(cr, x + 6, y - 18);
                cairo_rotate(cr, -0.5);
                RoundedRect(cr, -10, -3, 20, 6, 3);
                FillOutlined(cr, Hex(0xF4CC2E), Hex(0x8A6A10), 1.5);
                cairo_restore(cr);
            }
            Twinkle(cr, 160, 60, 14, Hex(0xFFE07A));
            Twinkle(cr, 40, 70, 9, Hex(0xFFF0B0));
            break;
    }
}

}  // namespace

// Looks for known words in the lower-cased name and takes the first hit in table order, wherever
// it stands in the name: "Cabbage Roll with Sausage" gives CabbageRoll because "cabbage" comes
// before "sausage" in the table. Matching is by substring, so a short new key can also hit inside
// longer words. Without a hit, or with an empty name, the id decides.
FoodShape ShapeFor(int id, const std::string& englishName) {
    std::string n = englishName;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text could otherwise produce.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Key {
        const char* word;
        FoodShape shape;
    };
    // Specific words first: "burdock roll" before "roll", "grilled tofu" before "tofu".
    static const Key keys[] = {
        {"daikon", FoodShape::Daikon},
        {"radish", FoodShape::Daikon},
        {"egg", FoodShape::Egg},
        {"konnyaku", FoodShape::Konnyaku},
        {"chikuwa", FoodShape::Chikuwa},
        {"ganmo", FoodShape::Ganmodoki},
        {"atsuage", FoodShape::Atsuage},
        {"fried tofu", FoodShape::Atsuage},
        {"tsumire", FoodShape::Tsumire},
        {"fish ball", FoodShape::Tsumire},
        {"hanpen", FoodShape::Hanpen},
        {"shirataki", FoodShape::Shirataki},
        {"burdock", FoodShape::BurdockRoll},
        {"mochi", FoodShape::MochiPouch},
        {"pouch", FoodShape::MochiPouch},
        {"potato", FoodShape::Potato},
        {"grilled tofu", FoodShape::GrilledTofu},
        {"cabbage", FoodShape::CabbageRoll},
        {"wiener", FoodShape::Wiener},
        {"sausage", FoodShape::Wiener},
        {"octopus", FoodShape::Octopus},
        {"tendon", FoodShape::BeefTendon},
        {"meatball", FoodShape::YuzuMeatball},
        {"tsukune", FoodShape::YuzuMeatball},
    };
    for (const auto& k : keys)
        if (n.find(k.word) != std::string::npos) return k.shape;
    // Ids count from 1 and wrap round the 18 shapes: 1 gives 0, 18 gives 17, 19 gives 0 again. The
    // added 18 handles ids below 1, where % yields a negative result: 0 gives 17. The number has
    // to grow with the shapes, and the cast relies on their values running from 0 to 17.
    int i = ((id - 1) % 18 + 18) % 18;
    return static_cast<FoodShape>(i);
}

// Draws the shape with its shadow, or the soaked variant: shape, stain and fade are composed in a
// group, painted as one picture, and then ringed with ripples.
void DrawFood(cairo_t* cr, FoodShape shape, bool soaked) {
    cairo_save(cr);
    if (soaked) {
        // Sunk lower, stained by the broth; the surface closes over the bottom part.
        cairo_matrix_t outer;
        // Kept so that the surface of the broth can later be drawn in the caller's coordinates
        // rather than in those of the shrunken food.
        cairo_get_matrix(cr, &outer);
        // The two operators below act on whatever is already painted. In a group that is only the
        // food; drawn directly, they would stain and erase the background as well.
        cairo_push_group(cr);
        // Shrinks to 92 percent and sinks the food: y = 84 lands on 100, and y = 172 on about 181.
        cairo_translate(cr, 100, 100);
        cairo_scale(cr, 0.92, 0.92);
        cairo_translate(cr, -100, -84);
        DrawShape(cr, shape);
        // ATOP colours only where the food has already left paint, so the large rectangle stains
        // the food and not the space around it.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_rectangle(cr, -40, -40, 280, 280);
        cairo_set_source_rgba(cr, 0.55, 0.33, 0.12, 0.35);
        cairo_fill(cr);
        cairo_set_matrix(cr, &outer);
        // DEST_OUT removes paint in proportion to the source's alpha; its colour does not matter,
        // which is why the gradient stops are black.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 142);
        // Eight small waves of 25 units each make up the surface, with the ends at y 142 and the
        // crests near 137.5.
        for (double x = 0; x < 200; x += 25)
            cairo_curve_to(cr, x + 6, 136, x + 19, 136, x + 25, 142);
        cairo_line_to(cr, 200, 200);
        cairo_line_to(cr, 0, 200);
        cairo_close_path(cr);
        // Decides how much of the food vanishes below the surface: 70 percent at y 136, 85 percent
        // at 156, and everything from 176 down.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 136, 0, 176);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Popping the group also brings back the operator and matrix from before the push, so the
        // paint below is an ordinary one.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        // Ripples round the food where it meets the broth.
        for (int i = 0; i < 2; ++i) {
            // The outer ring is wider, lower, thinner and fainter: 74 x 10 at y 142 with alpha
            // 0.6, then 88 x 14 at y 148 with alpha 0.35.
            Ellipse(cr, 100, 142 + i * 6, 74 + i * 14, 10 + i * 4);
            cairo_set_line_width(cr, 3 - i);
            cairo_set_source_rgba(cr, 1, 0.93, 0.72, 0.6 - i * 0.25);
            cairo_stroke(cr);
        }
    } else {
        // The shadow goes first so that the food stands on it.
        SoftEllipseShadow(cr, 100, 172, 70, 14, 0.3);
        DrawShape(cr, shape);
    }
    cairo_restore(cr);
}

}  // namespace artgen
