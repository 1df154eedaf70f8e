/*
 * Paints a head-and-shoulders person from a Look and a mood level, in fixed coordinates centred on
 * x = 130, with the head around y = 150 and the body cut off at y = 430. DrawFigure works like a
 * stack of paper layers: back hair, body, hands, then ears, head, face, front hair, hat and
 * accessories, and a later layer hides what lies under it. The head parts share one shift and tilt
 * as well as the half-width rx, so they move and widen together, while the body stays put.
 * DrawSilhouette reuses the same body outline for a figure without features.
 */
#include "figure.hpp"

#include <cmath>

#include "fonts.hpp"

namespace artgen {
namespace {

// Head centre and vertical radius: the crown is at y = 86 and the chin at y = 214. The half-width
// is not here because it varies with the Look. Body and Hands use plain y numbers such as 232, so
// changing kCy would move the head and leave the shoulders where they are.
constexpr double kCx = 130, kCy = 150, kRy = 64;

// Derives an outline colour from its fill, so a new colour in a Look brings a matching outline
// without a second field.
Rgb Line(const Rgb& c) { return Shade(c, -0.62); }

// Hair that covers the top of the head down to a tufted fringe. sideY is how far down the
// sides reach, fringeY where the tufts end in the middle.
void HairCapPath(cairo_t* cr, double rx, double sideY, double fringeY, int tufts, double depth,
                 double lift) {
    // The cap overlaps the skull by 7 on each side and on top, so no skin shows at its edge.
    // Without lift the top is at 150 - 64 - 7 = 79. The path is only built here; the caller has to
    // fill it.
    double r = rx + 7, top = kCy - kRy - 7 - lift;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - r, sideY);
    cairo_curve_to(cr, kCx - r - 2, top + 30, kCx - r * 0.6, top, kCx, top);
    cairo_curve_to(cr, kCx + r * 0.6, top, kCx + r + 2, top + 30, kCx + r, sideY);
    // Back from the right along the fringe.
    double left = kCx - r + 6, right = kCx + r - 6;
    // The outline went up the left side and down the right, so the fringe has to run from right to
    // left to close as one shape.
    cairo_curve_to(cr, kCx + r - 4, sideY - 20, right, fringeY - 8, right - 4, fringeY - 14);
    // Each tuft is one curve ending at x1, where the next begins. With rx = 58 the fringe runs
    // from x = 185 to x = 75, so five tufts are 22 wide each and the first ends at 163. tufts is a
    // divisor and must be at least 1.
    for (int i = 0; i < tufts; ++i) {
        double x0 = right - 4 - (right - left - 8) * i / tufts;
        double x1 = right - 4 - (right - left - 8) * (i + 1) / tufts;
        double mid = (x0 + x1) / 2;
        // For five tufts bow is 0.31 at the ends and 1 in the middle. With a depth of 10 the
        // control points hang 3.1 and 10 below fringeY, and the gap after the middle tuft also
        // cuts higher, to fringeY - 6.
        double bow = std::sin(M_PI * (i + 0.5) / tufts);  // longer tufts in the middle
        cairo_curve_to(cr, mid + 4, fringeY + depth * bow, mid, fringeY + depth * bow, x1,
                       fringeY - 6 + 6 * (1 - bow));
    }
    cairo_curve_to(cr, left, fringeY - 8, kCx - r + 4, sideY - 20, kCx - r, sideY);
    cairo_close_path(cr);
}

// Uses the same vertical span, y = 60 to 190, whatever the current path is. Tails, spikes and cap
// are filled in separate calls, and a span of their own would make their tones differ where they
// meet.
void FillHair(cairo_t* cr, const Look& l) {
    FillShaded(cr, l.hair, Line(l.hair), 3, kCy - 90, kCy + 40, 0.25);
}

// Goes on after FillHair, which would otherwise cover it. The position scales with rx, so the
// streak keeps its place at the upper left on a wide head.
void HairShine(cairo_t* cr, double rx) {
    Shine(cr, kCx - rx * 0.55, kCy - kRy + 6, kCx - rx * 0.1, kCy - kRy - 4, 5, 0.35);
}

// Paints the hair that hangs or stands behind the person. It runs before Body and the head, so
// whatever overlaps them disappears. Styles that fall to the default have no such part and come
// entirely from FrontHair; a new style with length needs a case in both functions.
void BackHair(cairo_t* cr, const Look& l, double rx) {
    switch (l.hairStyle) {
        case Hair::Long:
        case Hair::Wavy: {
            cairo_new_path(cr);
            // Long and Wavy start and finish at the same two points, y = 110 on either side, so
            // one close and one fill below serve both. With rx = 58, w is 78 and those points are
            // x = 58 and x = 202.
            double w = rx + 20;
            cairo_move_to(cr, kCx - w + 6, kCy - 40);
            if (l.hairStyle == Hair::Wavy) {
                cairo_curve_to(cr, kCx - w - 20, kCy + 40, kCx - w + 10, kCy + 90, kCx - w - 12,
                               kCy + 170);
                cairo_curve_to(cr, kCx - w + 20, kCy + 200, kCx - 20, kCy + 160, kCx, kCy + 150);
                cairo_curve_to(cr, kCx + 20, kCy + 160, kCx + w - 20, kCy + 200, kCx + w + 12,
                               kCy + 170);
                cairo_curve_to(cr, kCx + w - 10, kCy + 90, kCx + w + 20, kCy + 40, kCx + w - 6,
                               kCy - 40);
            } else {
                // The straight hem lies at y = 335, from x = 56 to x = 204 at normal width. The
                // torso painted later spans roughly 14 to 246 there, so only the hair beside the
                // neck and above the shoulders stays visible.
                cairo_curve_to(cr, kCx - w - 8, kCy + 60, kCx - w - 4, kCy + 150, kCx - w + 4,
                               kCy + 185);
                cairo_line_to(cr, kCx + w - 4, kCy + 185);
                cairo_curve_to(cr, kCx + w + 4, kCy + 150, kCx + w + 8, kCy + 60, kCx + w - 6,
                               kCy - 40);
            }
            cairo_close_path(cr);
            FillShaded(cr, Shade(l.hair, -0.1), Line(l.hair), 3, kCy - 40, kCy + 190, 0.15);
            break;
        }
        case Hair::Bob: {
            cairo_new_path(cr);
            // The bob's lower edge dips to about y = 218, just past the chin at 214 and short of
            // the neckline at 232, so unlike the long styles it hangs free of the body.
            double w = rx + 16;
            cairo_move_to(cr, kCx - w, kCy - 30);
            cairo_curve_to(cr, kCx - w - 6, kCy + 20, kCx - w, kCy + 56, kCx - w + 22, kCy + 62);
            cairo_curve_to(cr, kCx - 20, kCy + 70, kCx + 20, kCy + 70, kCx + w - 22, kCy + 62);
            cairo_curve_to(cr, kCx + w, kCy + 56, kCx + w + 6, kCy + 20, kCx + w, kCy - 30);
            cairo_close_path(cr);
            FillShaded(cr, Shade(l.hair, -0.08), Line(l.hair), 3, kCy - 30, kCy + 60, 0.12);
            break;
        }
        case Hair::Ponytail: {
            cairo_new_path(cr);
            // The tail hangs on one side only. Its root, near x = 180 and y = 100, is later
            // covered by the front cap, which is why the tie is painted in FrontHair and not here.
            cairo_move_to(cr, kCx + rx - 8, kCy - 50);
            cairo_curve_to(cr, kCx + rx + 50, kCy - 40, kCx + rx + 40, kCy + 60, kCx + rx + 22,
                           kCy + 110);
            cairo_curve_to(cr, kCx + rx + 6, kCy + 60, kCx + rx + 10, kCy - 10, kCx + rx - 14,
                           kCy - 26);
            cairo_close_path(cr);
            FillHair(cr, l);
            break;
        }
        case Hair::TwinTails: {
            // Here, as in the loops like it further on, s is -1 for the left side and 1 for the
            // right. Multiplying each x offset by s mirrors the shape about its axis, so both
            // sides come from one set of numbers.
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                double x = kCx + s * (rx + 2);
                cairo_move_to(cr, x, kCy - 46);
                cairo_curve_to(cr, x + s * 56, kCy - 30, x + s * 50, kCy + 90, x + s * 26,
                               kCy + 150);
                cairo_curve_to(cr, x + s * 20, kCy + 90, x + s * 14, kCy, x - s * 6, kCy - 24);
                cairo_close_path(cr);
                FillHair(cr, l);
                // The bobble covers the root of the tail. The front cap, painted later, overlaps
                // its inner edge, so it seems to hold the hair from behind.
                Ellipse(cr, x + s * 4, kCy - 38, 10, 10);
                FillOutlined(cr, l.accent, Line(l.accent), 2.5);
            }
            break;
        }
        case Hair::Bun:
            // The bun covers y = 46 to 94 and the cap starts at 79, so its lower part is hidden
            // and it seems to grow out of the hair.
            Ellipse(cr, kCx, kCy - kRy - 16, 30, 24);
            FillHair(cr, l);
            break;
        default:
            break;
    }
}

// Paints the hair in front of the head. It comes after Face, so the fringe falls over the
// forehead, and before HatLayer, so a hat presses on it. The cap styles follow one order: build
// the path, fill it, add the shine. What sets them apart is mostly how far sides and fringe reach.
void FrontHair(cairo_t* cr, const Look& l, double rx) {
    switch (l.hairStyle) {
        case Hair::Short:
            // Reading the numbers: the sides stop at y = 146, the fringe sits around y = 108, and
            // there are five tufts of depth 10 with no lift. The eyes are at y = 156, so even the
            // longest tuft stays clear of them.
            HairCapPath(cr, rx, kCy - 4, kCy - 42, 5, 10, 0);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        case Hair::Spiky: {
            // A constant seed and a local generator give the same spikes on each call, so a
            // person's hair does not change between mood levels.
            Rng rng(3);
            cairo_new_path(cr);
            for (int i = 0; i < 7; ++i) {
                // The angles run from 1.08 to 1.92 times pi. With y growing downwards that is the
                // upper half of the head, left to right, and i = 3 points straight up: base centre
                // (130, 72), tip at y = 48, with base corners at x = 144 and x = 116.
                double a = M_PI * (1.08 + 0.84 * i / 6.0);
                double bx = kCx + std::cos(a) * (rx + 4), by = kCy - 10 + std::sin(a) * (kRy + 4);
                double tx = kCx + std::cos(a) * (rx + 30 + rng.Range(-4, 8)),
                       ty = kCy - 10 + std::sin(a) * (kRy + 28);
                // (-sin a, cos a) is at right angles to the spike's direction, so the base is 28
                // wide and lies along the skull at whatever angle the spike points.
                cairo_move_to(cr, bx - 14 * std::sin(a), by + 14 * std::cos(a));
                cairo_line_to(cr, tx, ty);
                cairo_line_to(cr, bx + 14 * std::sin(a), by - 14 * std::cos(a));
                cairo_close_path(cr);
            }
            FillHair(cr, l);
            // The cap goes on after the spikes to hide their bases. In the other order the
            // triangles would show their full outline on top of the hair.
            HairCapPath(cr, rx, kCy - 6, kCy - 40, 6, 16, 2);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        }
        case Hair::Bob:
            HairCapPath(cr, rx + 6, kCy + 20, kCy - 36, 7, 6, 0);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        case Hair::Long:
            // Two tufts meet exactly at x = 130, which reads as a centre parting. Both have a bow
            // of 0.71, so the two locks are equally long.
            HairCapPath(cr, rx + 4, kCy + 30, kCy - 46, 2, 26, 0);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        case Hair::Wavy:
            HairCapPath(cr, rx + 6, kCy + 24, kCy - 44, 3, 20, 2);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        case Hair::Ponytail:
        case Hair::TwinTails:
            HairCapPath(cr, rx + 2, kCy - 2, kCy - 40, 6, 12, 0);
            FillHair(cr, l);
            HairShine(cr, rx);
            // TwinTails already has its bobbles from BackHair. The ponytail's tie has to wait
            // until the cap is filled, because it sits on the spot where cap and tail join.
            if (l.hairStyle == Hair::Ponytail) {
                Ellipse(cr, kCx + rx - 6, kCy - 44, 8, 8);
                FillOutlined(cr, l.accent, Line(l.accent), 2.5);
            }
            break;
        case Hair::Bun:
            HairCapPath(cr, rx, kCy - 10, kCy - 50, 4, 6, 0);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        case Hair::Bald:
            // No cap here: two patches from y = 116 to y = 160 lie beside the head and over the
            // upper part of the ears. The shine then goes straight on the bare scalp, lower than
            // HairShine would put it.
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx + s * (rx - 4), kCy - 34);
                cairo_curve_to(cr, kCx + s * (rx + 10), kCy - 30, kCx + s * (rx + 10), kCy + 4,
                               kCx + s * (rx + 2), kCy + 10);
                cairo_curve_to(cr, kCx + s * (rx - 6), kCy - 6, kCx + s * (rx - 8), kCy - 20,
                               kCx + s * (rx - 4), kCy - 34);
                cairo_close_path(cr);
                FillHair(cr, l);
            }
            Shine(cr, kCx - rx * 0.5, kCy - kRy + 14, kCx - rx * 0.1, kCy - kRy + 4, 6, 0.45);
            break;
        case Hair::Messy: {
            Rng rng(11);
            cairo_new_path(cr);
            for (int i = 0; i < 9; ++i) {
                // Nine locks spread from 0.95 to 2.05 times pi, so the first and last start a
                // little below the middle of the head, beside the ears, where the spiky style
                // stops higher up.
                double a = M_PI * (0.95 + 1.1 * i / 8.0);
                double bx = kCx + std::cos(a) * (rx + 2), by = kCy - 8 + std::sin(a) * (kRy + 2);
                double len = rng.Range(14, 26);
                cairo_move_to(cr, bx - 10 * std::sin(a), by + 10 * std::cos(a));
                // The control point and the tip are turned by 0.5 and 0.3 radians from the lock's
                // own direction. The sign is the same for each lock, so they sweep round the head
                // one way instead of standing straight out.
                cairo_curve_to(cr, bx + std::cos(a) * len, by + std::sin(a) * len,
                               bx + std::cos(a + 0.5) * len, by + std::sin(a + 0.5) * len,
                               bx + std::cos(a + 0.3) * (len + 6),
                               by + std::sin(a + 0.3) * (len + 6));
                cairo_line_to(cr, bx + 10 * std::sin(a), by - 10 * std::cos(a));
                cairo_close_path(cr);
            }
            FillHair(cr, l);
            HairCapPath(cr, rx + 2, kCy - 4, kCy - 38, 5, 18, 2);
            FillHair(cr, l);
            HairShine(cr, rx);
            break;
        }
    }
}

// Paints the hat over the finished hair. Hat widths follow rx except for the nurse's cap, which
// has a fixed size. Each dome has to rise above the hair, whose top is at y = 79, or at 77 for
// styles with a lift of 2; otherwise hair would poke through the crown.
void HatLayer(cairo_t* cr, const Look& l, double rx) {
    Rgb c = l.hatColor, o = Line(l.hatColor);
    double top = kCy - kRy;
    switch (l.hat) {
        case Hat::None:
            break;
        case Hat::Cap:
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - rx - 6, kCy - 30);
            // A curve with level ends and level control points reaches three quarters of the way
            // to them. From y = 120 with controls at 56 the crown peaks at 72, which clears the
            // hair. The domes of the beanie and the helmets work the same way.
            cairo_curve_to(cr, kCx - rx - 6, top - 30, kCx + rx + 6, top - 30, kCx + rx + 6,
                           kCy - 30);
            cairo_close_path(cr);
            FillShaded(cr, c, o, 3, top - 30, kCy - 30);
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - rx - 10, kCy - 32);
            // The brim is a crescent: the first curve is its lower edge and the second returns
            // along the upper one. In the middle they lie at y = 131.5 and 122.5, which makes it 9
            // thick there and pointed at the ends.
            cairo_curve_to(cr, kCx - rx + 10, kCy - 14, kCx + rx - 10, kCy - 14, kCx + rx + 10,
                           kCy - 32);
            cairo_curve_to(cr, kCx + rx - 10, kCy - 26, kCx - rx + 10, kCy - 26, kCx - rx - 10,
                           kCy - 32);
            cairo_close_path(cr);
            FillOutlined(cr, Shade(c, -0.35), o, 3);
            Ellipse(cr, kCx, top - 6, 12, 10);
            FillOutlined(cr, l.accent, Line(l.accent), 2);
            break;
        case Hat::Headband:
            cairo_new_path(cr);
            // The lower edge repeats the upper one 16 further down, so the band keeps an even
            // height while it bends round the forehead.
            cairo_move_to(cr, kCx - rx - 4, kCy - 46);
            cairo_curve_to(cr, kCx - rx * 0.5, kCy - 58, kCx + rx * 0.5, kCy - 58, kCx + rx + 4,
                           kCy - 46);
            cairo_line_to(cr, kCx + rx + 4, kCy - 30);
            cairo_curve_to(cr, kCx + rx * 0.5, kCy - 42, kCx - rx * 0.5, kCy - 42, kCx - rx - 4,
                           kCy - 30);
            cairo_close_path(cr);
            FillShaded(cr, c, o, 3, kCy - 58, kCy - 30);
            // The knot and its ends at the side.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + rx, kCy - 40);
            cairo_curve_to(cr, kCx + rx + 26, kCy - 56, kCx + rx + 34, kCy - 40, kCx + rx + 30,
                           kCy - 30);
            cairo_curve_to(cr, kCx + rx + 20, kCy - 36, kCx + rx + 10, kCy - 34, kCx + rx,
                           kCy - 34);
            cairo_close_path(cr);
            FillOutlined(cr, c, o, 3);
            break;
        case Hat::Beanie:
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - rx - 8, kCy - 36);
            cairo_curve_to(cr, kCx - rx - 8, top - 44, kCx + rx + 8, top - 44, kCx + rx + 8,
                           kCy - 36);
            cairo_close_path(cr);
            FillShaded(cr, c, o, 3, top - 40, kCy - 36);
            // The cuff covers y = 100 to 124 and so hides the flat lower edge of the dome at y =
            // 114.
            RoundedRect(cr, kCx - rx - 10, kCy - 50, 2 * rx + 20, 24, 10);
            FillShaded(cr, Shade(c, -0.15), o, 3, kCy - 50, kCy - 26);
            cairo_set_line_width(cr, 2);
            SetColor(cr, WithAlpha(o, 0.5));
            // The ribs are collected in one path and stroked once. With rx = 58 they run from x =
            // 72 to x = 189 in steps of 9, 14 in all; the extra 4 in the limit is what lets the
            // last one in near the right edge.
            for (double x = kCx - rx; x < kCx + rx + 4; x += 9) {
                cairo_move_to(cr, x, kCy - 46);
                cairo_line_to(cr, x, kCy - 30);
            }
            cairo_stroke(cr);
            Ellipse(cr, kCx, top - 30, 14, 13);
            FillShaded(cr, Hex(0xF4F1EA), Hex(0x8A8578), 3, top - 44, top - 16);
            break;
        case Hat::NurseCap:
            cairo_new_path(cr);
            // The half-widths of 40 and 30 do not depend on rx, so the cap stays equally small on
            // a wide head. It stands on the crown, from y = 68 to y = 94.
            cairo_move_to(cr, kCx - 40, top + 8);
            cairo_line_to(cr, kCx - 30, top - 18);
            cairo_line_to(cr, kCx + 30, top - 18);
            cairo_line_to(cr, kCx + 40, top + 8);
            cairo_close_path(cr);
            FillShaded(cr, c, Hex(0x9AA7B0), 3, top - 18, top + 8, 0.05);
            RoundedRect(cr, kCx - 33, top - 8, 66, 6, 3);
            FillOutlined(cr, Hex(0x7FBFD0), Hex(0x5A8FA0), 0);
            break;
        case Hat::Helmet:
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - rx - 4, kCy - 34);
            cairo_curve_to(cr, kCx - rx - 4, top - 40, kCx + rx + 4, top - 40, kCx + rx + 4,
                           kCy - 34);
            cairo_close_path(cr);
            FillShaded(cr, c, o, 3, top - 36, kCy - 34, 0.3);
            // The brim lies over the dome's flat edge at y = 116, and the centre ridge follows so
            // that it runs on top of the shell.
            RoundedRect(cr, kCx - rx - 16, kCy - 40, 2 * rx + 32, 12, 6);
            FillShaded(cr, c, o, 3, kCy - 40, kCy - 28);
            RoundedRect(cr, kCx - 8, top - 24, 16, 50, 6);
            FillShaded(cr, Shade(c, 0.15), o, 2, top - 24, top + 26);
            Shine(cr, kCx - rx * 0.6, kCy - 50, kCx - rx * 0.25, top - 18, 6, 0.5);
            break;
        case Hat::Beret:
            // Drawn round its own origin at (140, 84) and turned about 10 degrees anticlockwise,
            // so the shading limits of -22 and 22 are local too. Without the restore the tilt
            // would carry over into the paint spots after the switch and into later layers.
            cairo_save(cr);
            cairo_translate(cr, kCx + 10, top - 2);
            cairo_rotate(cr, -0.18);
            Ellipse(cr, 0, 0, rx + 14, 22);
            FillShaded(cr, c, o, 3, -22, 22);
            Ellipse(cr, 0, -22, 5, 6);
            FillOutlined(cr, c, o, 2);
            cairo_restore(cr);
            break;
        case Hat::BikeHelmet: {
            // A vented cycling helmet sitting high, with its chin strap.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - rx - 8, kCy - 30);
            cairo_curve_to(cr, kCx - rx - 10, top - 46, kCx + rx + 10, top - 46, kCx + rx + 8,
                           kCy - 30);
            // The front edge arches up to y = 108 in the middle while its ends stay at 120, which
            // leaves part of the fringe in view.
            cairo_curve_to(cr, kCx + rx * 0.5, kCy - 46, kCx - rx * 0.5, kCy - 46, kCx - rx - 8,
                           kCy - 30);
            cairo_close_path(cr);
            FillShaded(cr, c, o, 3, top - 40, kCy - 30, 0.25);
            cairo_set_line_width(cr, 6);
            SetColor(cr, Shade(c, -0.45));
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, kCx + i * 24, top - 24);
                cairo_line_to(cr, kCx + i * 30, kCy - 52);
            }
            cairo_stroke(cr);
            cairo_set_line_width(cr, 3);
            SetColor(cr, Hex(0x2B2B30));
            // The straps run from the helmet to y = 190 beside the chin. They lie over the cheeks
            // because the hat is painted after the face.
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, kCx + s * (rx + 2), kCy - 32);
                cairo_line_to(cr, kCx + s * (rx - 10), kCy + 40);
            }
            cairo_stroke(cr);
            break;
        }
    }
    // The spots are placed relative to the crown and meant for a hat, so without one they are left
    // out even when paint is set.
    if (l.paint && l.hat != Hat::None) {
        // Splashes of paint in three colours.
        const Rgb spots[] = {Hex(0xE0483A), Hex(0x3A8FE0), l.accent, Hex(0x7BC96F)};
        // Each row holds x offset, y offset and radius, and pairs with the colour of the same
        // index, so both tables and the loop limit must change together. The first spot lands at
        // (100, 62) and is 8 wide by 6.4 high, measured as radii.
        const double at[][3] = {{-30, -34, 8}, {18, -44, 6}, {38, -22, 7}, {-8, -16, 5}};
        for (int i = 0; i < 4; ++i) {
            Ellipse(cr, kCx + at[i][0], top + at[i][1] + 10, at[i][2], at[i][2] * 0.8);
            SetColor(cr, spots[i]);
            cairo_fill(cr);
        }
    }
}

// Things worn on the head that sit over hair and hat: a pencil behind the ear, a
// watchmaker's eyepiece clipped to the glasses.
void TradeOnHead(cairo_t* cr, const Look& l, double rx) {
    if (l.pencil) {
        // The pencil is laid out flat along x, tip at 42 and rubber at -34. Turning it by -1.25
        // radians, about 72 degrees, points the tip upwards beside the head.
        cairo_save(cr);
        cairo_translate(cr, kCx + rx + 10, kCy - 14);
        cairo_rotate(cr, -1.25);
        RoundedRect(cr, -30, -5, 60, 10, 2);
        FillOutlined(cr, Hex(0xF2C230), Hex(0x8A6A10), 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 30, -5);
        cairo_line_to(cr, 42, 0);
        cairo_line_to(cr, 30, 5);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0xE9C9A0), Hex(0x8A6A40), 1.5);
        RoundedRect(cr, -34, -5, 6, 10, 2);
        FillOutlined(cr, Hex(0xE58C9A), Hex(0x8A4450), 1.5);
        cairo_restore(cr);
    }
    if (l.loupe) {
        // 23 * faceWide is the same eye distance that Face uses, so the eyepiece stays above the
        // right-hand eye on a wide head. If one changes, the other has to follow.
        double x = kCx + 23 * l.faceWide, y = kCy - 14;
        RoundedRect(cr, x - 12, y - 20, 24, 20, 4);
        FillShaded(cr, Hex(0x2E2C30), Hex(0x111014), 2.5, y - 20, y, 0.3);
        Ellipse(cr, x, y - 20, 12, 4);
        FillOutlined(cr, Hex(0x8FA6B8), Hex(0x111014), 2);
    }
}

// Paints neck, torso, the details of the outfit and then the extras worn over it. It runs outside
// the head's shift and tilt, so clothing is the same at each mood level. Nothing clips the details
// to the torso: only their coordinates keep them on it.
void Body(cairo_t* cr, const Look& l) {
    // For HiVis and Vest the torso is the garment underneath and gets a fixed colour. The Look's
    // cloth colour then goes on the two front panels painted in the switch.
    Rgb base = l.outfit == Outfit::HiVis  ? Hex(0x56606C)
               : l.outfit == Outfit::Vest ? Hex(0xE8E4DA)
                                          : l.cloth;
    // Hood behind the neck.
    if (l.outfit == Outfit::Hoodie) {
        Ellipse(cr, kCx, 238, 70, 26);
        FillShaded(cr, Shade(l.cloth, -0.1), Line(l.cloth), 3, 212, 264);
    }
    // Neck.
    RoundedRect(cr, kCx - 20, 190, 40, 62, 10);
    // The neck runs from y = 190 to 252 and is covered at both ends: the torso hides it below its
    // neckline at 232, and the head, painted later, hides the part above the chin.
    FillOutlined(cr, Shade(l.skin, -0.08), Line(l.skin), 3);
    // The shoulder line, down to the cut at y = 430. DrawSilhouette traces the same points, so a
    // change here has to be made there as well for the two to match.
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 24, 232);
    cairo_curve_to(cr, kCx - 60, 236, kCx - 104, 246, kCx - 114, 300);
    cairo_line_to(cr, kCx - 122, 430);
    cairo_line_to(cr, kCx + 122, 430);
    cairo_line_to(cr, kCx + 114, 300);
    cairo_curve_to(cr, kCx + 104, 246, kCx + 60, 236, kCx + 24, 232);
    cairo_close_path(cr);
    FillShaded(cr, base, Line(base), 3.5, 232, 420, 0.16);
    // Arm seams.
    cairo_set_line_width(cr, 2.5);
    // Taken from base and not from cloth, so the sleeves of a vest or hi-vis wearer get seams that
    // suit the shirt underneath.
    SetColor(cr, WithAlpha(Line(base), 0.55));
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kCx + s * 78, 300);
        cairo_curve_to(cr, kCx + s * 74, 340, kCx + s * 76, 380, kCx + s * 80, 420);
    }
    cairo_stroke(cr);

    Rgb acc = l.accent, accLine = Line(l.accent);
    Rgb white = Hex(0xF7F5EF), whiteLine = Hex(0x8E8A80);
    switch (l.outfit) {
        case Outfit::Coat:
        case Outfit::Suit: {
            // Shirt, tie and lapels go on from the inside out. The lapels come last because they
            // overlap the edges of the white triangle; the overcoat then adds a wider pair and its
            // buttons on top of the same base.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 26, 234);
            cairo_line_to(cr, kCx, 312);
            cairo_line_to(cr, kCx + 26, 234);
            cairo_close_path(cr);
            FillOutlined(cr, white, whiteLine, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 7, 246);
            cairo_line_to(cr, kCx + 7, 246);
            cairo_line_to(cr, kCx + 10, 300);
            cairo_line_to(cr, kCx, 314);
            cairo_line_to(cr, kCx - 10, 300);
            cairo_close_path(cr);
            FillShaded(cr, acc, accLine, 2.5, 246, 314);
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx + s * 26, 234);
                cairo_line_to(cr, kCx + s * 2, 330);
                cairo_line_to(cr, kCx + s * 40, 282);
                cairo_line_to(cr, kCx + s * 34, 262);
                cairo_close_path(cr);
                FillOutlined(cr, Shade(l.cloth, -0.15), Line(l.cloth), 2.5);
            }
            if (l.outfit == Outfit::Coat) {
                // Broad overcoat lapels and its double row of buttons.
                for (int s = -1; s <= 1; s += 2) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, kCx + s * 44, 236);
                    cairo_line_to(cr, kCx + s * 78, 252);
                    cairo_line_to(cr, kCx + s * 66, 300);
                    cairo_line_to(cr, kCx + s * 36, 360);
                    cairo_line_to(cr, kCx + s * 30, 340);
                    cairo_close_path(cr);
                    FillShaded(cr, Shade(l.cloth, 0.12), Line(l.cloth), 2.5, 236, 360);
                    for (int i = 0; i < 2; ++i) {
                        // With i = 0 and 1 the buttons sit at y = 376 and 406, below the broad
                        // lapels, which end at 360.
                        Ellipse(cr, kCx + s * 44, 376 + i * 30, 5.5, 5.5);
                        FillOutlined(cr, Shade(l.cloth, -0.3), Line(l.cloth), 1.5);
                    }
                }
            }
            break;
        }
        case Outfit::Vest: {
            // Shirt collar and tie, then the waistcoat's two fronts with their buttons.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 26, 232);
            cairo_line_to(cr, kCx - 4, 256);
            cairo_line_to(cr, kCx - 30, 252);
            cairo_close_path(cr);
            cairo_move_to(cr, kCx + 26, 232);
            cairo_line_to(cr, kCx + 4, 256);
            cairo_line_to(cr, kCx + 30, 252);
            cairo_close_path(cr);
            FillOutlined(cr, white, whiteLine, 2);
            // Each front ends 2 short of the centre line, so a strip 4 wide of the shirt stays
            // visible between them down to the cut.
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx + s * 34, 250);
                cairo_line_to(cr, kCx + s * 2, 330);
                cairo_line_to(cr, kCx + s * 2, 430);
                cairo_line_to(cr, kCx + s * 96, 430);
                cairo_line_to(cr, kCx + s * 84, 262);
                cairo_close_path(cr);
                FillShaded(cr, l.cloth, Line(l.cloth), 3, 250, 430, 0.14);
            }
            // The buttons are at x = 140, y = 346, 374 and 402. The chain below starts at (140,
            // 346), the first of them, so the two positions belong together.
            for (int i = 0; i < 3; ++i) {
                Ellipse(cr, kCx + 10, 346 + i * 28, 4.5, 4.5);
                FillOutlined(cr, acc, accLine, 1.5);
            }
            // A watch chain from the button to the pocket.
            cairo_set_line_width(cr, 2.5);
            SetColor(cr, acc);
            cairo_move_to(cr, kCx + 10, 346);
            cairo_curve_to(cr, kCx + 24, 370, kCx + 44, 370, kCx + 58, 352);
            cairo_stroke(cr);
            break;
        }
        case Outfit::Scrubs:
            // The neckline is filled with the very shade used for the neck, so the two merge into
            // bare skin, while its outline takes the cloth's colour and reads as the edge of the
            // top.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 28, 234);
            cairo_line_to(cr, kCx, 276);
            cairo_line_to(cr, kCx + 28, 234);
            cairo_close_path(cr);
            FillOutlined(cr, Shade(l.skin, -0.08), Line(l.cloth), 3);
            RoundedRect(cr, kCx + 36, 300, 40, 36, 4);
            FillOutlined(cr, Shade(l.cloth, -0.08), Line(l.cloth), 2.5);
            // The pen comes after the pocket and starts 12 above its top edge, so it sticks out at
            // y = 288.
            RoundedRect(cr, kCx + 46, 288, 5, 24, 2);
            FillOutlined(cr, Hex(0x3A6FB0), Hex(0x2A4F80), 1.5);
            break;
        case Outfit::Gakuran:
            // The stand-up collar begins at y = 226, above the torso's neckline, and wraps the
            // visible part of the neck.
            RoundedRect(cr, kCx - 30, 226, 60, 22, 6);
            FillShaded(cr, Shade(l.cloth, 0.08), Line(l.cloth), 3, 226, 248);
            cairo_set_line_width(cr, 2.5);
            SetColor(cr, WithAlpha(Shade(l.cloth, 0.3), 0.8));
            cairo_move_to(cr, kCx, 248);
            cairo_line_to(cr, kCx, 430);
            cairo_stroke(cr);
            for (int i = 0; i < 4; ++i) {
                Ellipse(cr, kCx, 272 + i * 42, 7, 7);
                // The shading limits move along with i and stay 7 above and below each centre: 265
                // to 279 for the first button, 391 to 405 for the fourth. A fixed range would
                // shade the buttons unequally.
                FillShaded(cr, acc, accLine, 2, 265 + i * 42, 279 + i * 42, 0.4);
            }
            break;
        case Outfit::Hoodie:
            for (int s = -1; s <= 1; s += 2) {
                cairo_set_line_width(cr, 4);
                SetColor(cr, acc);
                cairo_move_to(cr, kCx + s * 16, 246);
                cairo_curve_to(cr, kCx + s * 18, 270, kCx + s * 14, 290, kCx + s * 16, 310);
                cairo_stroke(cr);
                // The cord ends at y = 310 and the tip is centred at 312, so it covers the end of
                // the line.
                Ellipse(cr, kCx + s * 16, 312, 4, 5);
                FillOutlined(cr, acc, accLine, 1.5);
            }
            RoundedRect(cr, kCx - 58, 360, 116, 70, 16);
            FillOutlined(cr, Shade(l.cloth, -0.06), Line(l.cloth), 3);
            break;
        case Outfit::WorkJacket:
        case Outfit::Samue:
        case Outfit::Kimono: {
            // The three wrap-over garments share one shape and differ in colours: what shows at
            // the neck, and whether the band takes the accent or a shade of the cloth.
            Rgb inner = l.outfit == Outfit::Samue
                            ? Hex(0xF2EEE4)
                            : (l.outfit == Outfit::Kimono ? white : Hex(0x2B2A30));
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 30, 236);
            cairo_line_to(cr, kCx, 300);
            cairo_line_to(cr, kCx + 30, 236);
            cairo_close_path(cr);
            FillOutlined(cr, inner, Line(inner), 2.5);
            Rgb band = l.outfit == Outfit::WorkJacket
                           ? acc
                           : Shade(l.cloth, l.outfit == Outfit::Samue ? -0.25 : 0.25);
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + 30, 234);
            cairo_line_to(cr, kCx + 46, 238);
            cairo_line_to(cr, kCx - 20, 430);
            cairo_line_to(cr, kCx - 44, 430);
            cairo_close_path(cr);
            FillShaded(cr, band, Line(band), 2.5, 234, 430, 0.1);
            // The second band ends between x = 132 and 142 around y = 320, where the first one
            // spans about 128 to 148. Painted later, it therefore lies over the first and the
            // jacket looks crossed.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 30, 234);
            cairo_line_to(cr, kCx - 46, 238);
            cairo_line_to(cr, kCx + 2, 330);
            cairo_line_to(cr, kCx + 12, 312);
            cairo_close_path(cr);
            FillShaded(cr, band, Line(band), 2.5, 234, 330, 0.1);
            // The sash is painted last because it has to cover the bands, which run on down to the
            // cut. Its stripe from y = 400 to 408 follows on top.
            if (l.outfit == Outfit::Kimono) {
                cairo_rectangle(cr, kCx - 122, 382, 244, 48);
                FillShaded(cr, acc, accLine, 3, 382, 430, 0.2);
                cairo_rectangle(cr, kCx - 122, 400, 244, 8);
                FillOutlined(cr, Shade(acc, -0.3), accLine, 0);
            }
            break;
        }
        case Outfit::Leather:
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx + s * 22, 232);
                cairo_line_to(cr, kCx + s * 56, 250);
                cairo_line_to(cr, kCx + s * 30, 300);
                cairo_line_to(cr, kCx + s * 8, 262);
                cairo_close_path(cr);
                FillShaded(cr, Shade(l.cloth, 0.12), Line(l.cloth), 2.5, 232, 300);
            }
            // The fastening runs at a slant from (150, 262) to (116, 430), after the lapels so
            // that it lies over them. The two shine streaks go on last.
            cairo_set_line_width(cr, 4);
            SetColor(cr, acc);
            cairo_move_to(cr, kCx + 20, 262);
            cairo_line_to(cr, kCx - 14, 430);
            cairo_stroke(cr);
            Shine(cr, kCx - 90, 300, kCx - 84, 380, 6, 0.18);
            Shine(cr, kCx + 70, 310, kCx + 86, 370, 5, 0.14);
            break;
        case Outfit::Uniform:
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 26, 232);
            cairo_line_to(cr, kCx, 270);
            cairo_line_to(cr, kCx + 26, 232);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0xDDE3EA), Hex(0x7A8594), 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 5, 244);
            cairo_line_to(cr, kCx + 5, 244);
            cairo_line_to(cr, kCx + 8, 290);
            cairo_line_to(cr, kCx, 300);
            cairo_line_to(cr, kCx - 8, 290);
            cairo_close_path(cr);
            FillOutlined(cr, Shade(l.cloth, -0.4), Line(l.cloth), 2);
            for (int s = -1; s <= 1; s += 2) {
                // RoundedRect takes the left edge, hence the -22: the 44-wide shoulder pieces are
                // centred 84 from the middle, at x = 24 to 68 and 192 to 236.
                RoundedRect(cr, kCx + s * 84 - 22, 254, 44, 14, 5);
                FillShaded(cr, acc, accLine, 2.5, 254, 268, 0.3);
            }
            for (int i = 0; i < 3; ++i) {
                Ellipse(cr, kCx, 320 + i * 38, 5, 5);
                FillShaded(cr, acc, accLine, 1.5, 315 + i * 38, 325 + i * 38, 0.4);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 68, 300);
            cairo_line_to(cr, kCx - 52, 296);
            cairo_line_to(cr, kCx - 48, 318);
            cairo_line_to(cr, kCx - 60, 326);
            cairo_line_to(cr, kCx - 72, 318);
            cairo_close_path(cr);
            FillShaded(cr, acc, accLine, 2, 296, 326, 0.4);
            break;
        case Outfit::Cardigan:
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 30, 236);
            cairo_line_to(cr, kCx - 8, 430);
            cairo_line_to(cr, kCx + 8, 430);
            cairo_line_to(cr, kCx + 30, 236);
            cairo_close_path(cr);
            FillOutlined(cr, white, whiteLine, 2.5);
            for (int s = -1; s <= 1; s += 2) {
                // Both collar halves start and end at (130, 238), so they meet at the throat. The
                // accent-coloured ellipse just below goes on afterwards and sits between them.
                cairo_new_path(cr);
                cairo_move_to(cr, kCx, 238);
                cairo_curve_to(cr, kCx + s * 20, 236, kCx + s * 30, 244, kCx + s * 32, 256);
                cairo_curve_to(cr, kCx + s * 18, 262, kCx + s * 6, 254, kCx, 238);
                cairo_close_path(cr);
                FillOutlined(cr, white, whiteLine, 2.5);
            }
            Ellipse(cr, kCx, 252, 7, 6);
            FillOutlined(cr, acc, accLine, 2);
            for (int i = 0; i < 4; ++i) {
                Ellipse(cr, kCx + 16, 300 + i * 32, 5, 5);
                FillOutlined(cr, acc, accLine, 1.5);
            }
            break;
        case Outfit::HiVis:
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx + s * 30, 236);
                cairo_line_to(cr, kCx + s * 70, 246);
                cairo_line_to(cr, kCx + s * 96, 300);
                cairo_line_to(cr, kCx + s * 100, 430);
                cairo_line_to(cr, kCx + s * 12, 430);
                cairo_line_to(cr, kCx + s * 14, 290);
                cairo_close_path(cr);
                FillShaded(cr, l.cloth, Line(l.cloth), 3, 236, 430, 0.18);
                for (int k = 0; k < 2; ++k) {
                    double y = 330 + k * 44;
                    // A rectangle starts at its left corner, so x cannot simply be mirrored with
                    // s. The stripes cover 32 to 118 and 142 to 228, both 12 away from the centre,
                    // at y = 330 and 374.
                    cairo_rectangle(cr, s < 0 ? kCx - 98 : kCx + 12, y, 86, 12);
                    FillOutlined(cr, acc, Shade(acc, -0.4), 1.5);
                }
            }
            break;
        case Outfit::ChefCoat:
            RoundedRect(cr, kCx - 30, 226, 60, 20, 6);
            FillOutlined(cr, Shade(white, -0.04), whiteLine, 2.5);
            // The neckerchief overlaps the lower edge of the collar by 4, from y = 242 against
            // 246, so no gap opens between them.
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 26, 242);
            cairo_line_to(cr, kCx + 26, 242);
            cairo_line_to(cr, kCx, 268);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0xC0392B), Hex(0x7A231A), 2);
            for (int i = 0; i < 3; ++i)
                for (int s = -1; s <= 1; s += 2) {
                    Ellipse(cr, kCx + s * 26, 300 + i * 36, 5.5, 5.5);
                    FillOutlined(cr, acc, Line(acc), 1.5);
                }
            break;
        case Outfit::Raincoat:
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx + s * 22, 226);
                cairo_line_to(cr, kCx + s * 62, 246);
                cairo_line_to(cr, kCx + s * 40, 290);
                cairo_line_to(cr, kCx + s * 4, 258);
                cairo_close_path(cr);
                FillShaded(cr, Shade(l.cloth, 0.1), Line(l.cloth), 3, 226, 290);
            }
            cairo_set_line_width(cr, 3);
            SetColor(cr, Line(l.cloth));
            cairo_move_to(cr, kCx, 262);
            cairo_line_to(cr, kCx, 430);
            cairo_stroke(cr);
            for (int i = 0; i < 4; ++i) {
                // The buttons sit 12 to the right of the centre seam instead of on it, and their
                // grey is fixed, so the accent colour does not reach them.
                Ellipse(cr, kCx + 12, 290 + i * 36, 5, 5);
                FillShaded(cr, Hex(0xC9CED6), Hex(0x6A7080), 1.5, 285 + i * 36, 295 + i * 36, 0.4);
            }
            break;
        case Outfit::Sweater:
            RoundedRect(cr, kCx - 34, 226, 68, 22, 10);
            FillShaded(cr, Shade(l.cloth, -0.1), Line(l.cloth), 3, 226, 248);
            cairo_set_line_width(cr, 2);
            SetColor(cr, WithAlpha(Line(l.cloth), 0.3));
            // 15 ribs from x = 30 to x = 226. They start at y = 270 because the shoulders narrow
            // above that: the outermost ones, 100 from the centre, would otherwise stand outside
            // the body.
            for (double x = kCx - 100; x <= kCx + 100; x += 14) {
                cairo_move_to(cr, x, 270);
                cairo_line_to(cr, x, 430);
            }
            cairo_stroke(cr);
            break;
    }
    // The four extras are independent flags and may come together. Their order decides what lies
    // on top: scarf, apron, bag strap, badge. The apron's bib therefore covers most of the scarf's
    // hanging end.
    if (l.scarf) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - 44, 224);
        cairo_curve_to(cr, kCx - 20, 246, kCx + 20, 246, kCx + 44, 224);
        cairo_line_to(cr, kCx + 48, 244);
        cairo_curve_to(cr, kCx + 20, 268, kCx - 20, 268, kCx - 48, 244);
        cairo_close_path(cr);
        FillShaded(cr, acc, accLine, 3, 224, 268);
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + 18, 250);
        cairo_line_to(cr, kCx + 40, 250);
        cairo_line_to(cr, kCx + 46, 340);
        cairo_line_to(cr, kCx + 22, 344);
        cairo_close_path(cr);
        FillShaded(cr, acc, accLine, 3, 250, 344);
    }
    if (l.apron) {
        // A shop apron: neck strap and a bib with a pocket.
        cairo_set_line_width(cr, 6);
        SetColor(cr, Shade(acc, -0.2));
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, kCx + s * 22, 236);
            cairo_line_to(cr, kCx + s * 40, 300);
        }
        cairo_stroke(cr);
        // The bib starts at y = 296 and hides the ends of the neck straps, which reach 300.
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - 44, 296);
        cairo_line_to(cr, kCx + 44, 296);
        cairo_line_to(cr, kCx + 62, 430);
        cairo_line_to(cr, kCx - 62, 430);
        cairo_close_path(cr);
        FillShaded(cr, acc, accLine, 3, 296, 430, 0.12);
        RoundedRect(cr, kCx - 28, 340, 56, 34, 4);
        FillOutlined(cr, Shade(acc, -0.12), accLine, 2);
    }
    if (l.bagStrap) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - 70, 244);
        cairo_line_to(cr, kCx - 50, 238);
        cairo_line_to(cr, kCx + 104, 420);
        cairo_line_to(cr, kCx + 80, 430);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x2B2B30), Hex(0x111114), 2.5, 238, 430, 0.1);
        RoundedRect(cr, kCx + 8, 316, 26, 22, 4);
        FillOutlined(cr, Hex(0xC9CED6), Hex(0x6A7080), 2);
    }
    if (l.badge) {
        // The badge ends at x = 96. The bag strap's lower edge is already near x = 105 at y = 300,
        // so the two do not collide when both are worn.
        RoundedRect(cr, kCx - 80, 300, 46, 28, 4);
        FillOutlined(cr, white, whiteLine, 2);
        cairo_rectangle(cr, kCx - 76, 304, 38, 7);
        FillOutlined(cr, acc, accLine, 0);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0x55524C));
        cairo_move_to(cr, kCx - 74, 318);
        cairo_line_to(cr, kCx - 42, 318);
        cairo_stroke(cr);
    }
}

void Brow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, const Rgb& c,
          double width) {
    // The control points sit a third of the way in from each end, raised by bend. As y grows
    // downwards, a positive bend arches the brow, by three quarters of its value: 6 gives 4.5. A
    // negative one makes it sag.
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 - bend, x0 + 2 * (x1 - x0) / 3, y1 - bend, x1, y1);
    cairo_stroke(cr);
}

// Paints the features for one mood, level 1 being the weariest and 4 the happiest. Order matters:
// blush under the eyes, beard under the mouth, glasses over both eyes. Callers should keep to 1 to
// 4, because the two switches treat any other number as the broad smile while the blush and lash
// tests compare with 4 exactly.
void Face(cairo_t* cr, const Look& l, int level, double rx) {
    const Rgb eye = Hex(0x2B1E1A);
    const Rgb skinLine = Line(l.skin);
    Rgb browColor = Shade(l.hair, -0.35);
    if (l.hairStyle == Hair::Bald || l.age > 0.9) browColor = Shade(l.hair, -0.5);
    // The eyes spread with the width of the face: 23 from the centre normally, 25.3 at faceWide
    // 1.1. Their height is fixed at y = 156, and nose, cheeks and mouth are measured from it.
    double ex = 23 * l.faceWide, ey = kCy + 6;
    double brow = l.sex == Sex::Female ? 3.5 : 5;

    // Cheeks first so the eyes sit over them.
    double blush = level == 4 ? 0.5 : level == 3 ? 0.3 : level == 2 ? 0.1 : 0;
    // The strength rises from 0.1 at level 2 to 0.5 at level 4. Level 1 gets none and skips the
    // glow.
    if (blush > 0)
        for (int s = -1; s <= 1; s += 2)
            Glow(cr, kCx + s * (ex + 12), ey + 24, 17, Hex(0xF06A6A, blush));

    for (int s = -1; s <= 1; s += 2) {
        double x = kCx + s * ex;
        switch (level) {
            case 1: {
                // Heavy lids over half-open eyes, shadows below.
                cairo_save(cr);
                // The clip starts at y = 157 while the pupil spans 148 to 164, so only its lower
                // part is painted and the eye looks half shut. Cairo can only narrow a clip, so
                // the save and restore are needed to get the full drawing area back.
                cairo_rectangle(cr, x - 12, ey + 1, 24, 14);
                cairo_clip(cr);
                Ellipse(cr, x, ey, 6.5, 8);
                SetColor(cr, eye);
                cairo_fill(cr);
                cairo_restore(cr);
                cairo_set_line_width(cr, 3.5);
                SetColor(cr, eye);
                // The lid drops by 3 towards the outer corner. Using s puts the low end on the
                // outside of both eyes.
                cairo_move_to(cr, x - s * 10, ey);
                cairo_line_to(cr, x + s * 11, ey + 3);
                cairo_stroke(cr);
                cairo_set_line_width(cr, 2);
                SetColor(cr, Hex(0x7A6A8E, 0.55));
                cairo_move_to(cr, x - 8, ey + 13);
                cairo_curve_to(cr, x - 3, ey + 16, x + 3, ey + 16, x + 8, ey + 13);
                cairo_stroke(cr);
                // Brows pulled up at the inner end: worn out, wary.
                Brow(cr, x + s * 14, ey - 22, x - s * 10, ey - 28, -1, browColor, brow);
                break;
            }
            case 2:
                Ellipse(cr, x, ey, 6.5, 8.5);
                SetColor(cr, eye);
                cairo_fill(cr);
                // The highlight is offset by -2 without s: both eyes catch the light from the same
                // side, so they are not mirror images.
                Ellipse(cr, x - 2, ey - 3, 2.2, 2.2);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_fill(cr);
                Brow(cr, x - 12, ey - 25, x + 12, ey - 25, 2, browColor, brow);
                break;
            case 3:
                Ellipse(cr, x, ey, 6.5, 7.5);
                SetColor(cr, eye);
                cairo_fill(cr);
                Ellipse(cr, x - 2, ey - 3, 2.2, 2.2);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_fill(cr);
                // Cheeks lift the lower lid a little.
                cairo_set_line_width(cr, 3.5);
                // A stroke in skin colour, painted after the pupil, hides most of its bottom edge.
                // Its middle lies about 5 below the eye's centre, where the pupil reaches 7.5.
                SetColor(cr, l.skin);
                cairo_move_to(cr, x - 10, ey + 9);
                cairo_curve_to(cr, x - 4, ey + 4, x + 4, ey + 4, x + 10, ey + 9);
                cairo_stroke(cr);
                Brow(cr, x - 12, ey - 27, x + 12, ey - 27, 5, browColor, brow);
                break;
            default:
                // Eyes closed in a smile.
                cairo_set_line_width(cr, 4.5);
                SetColor(cr, eye);
                cairo_move_to(cr, x - 10, ey + 3);
                // With ends at ey + 3 and controls at ey - 8 the arc peaks at ey - 5.25, so the
                // closed eye curves upwards.
                cairo_curve_to(cr, x - 5, ey - 8, x + 5, ey - 8, x + 10, ey + 3);
                cairo_stroke(cr);
                Brow(cr, x - 12, ey - 29, x + 12, ey - 29, 6, browColor, brow);
                break;
        }
    }
    // Level 1 is left out because its heavy lid already ends at that corner. At level 4 the lashes
    // start 2 lower, to meet the arc of the closed eye.
    if (l.sex == Sex::Female && level > 1)
        // Lashes at the outer corners.
        for (int s = -1; s <= 1; s += 2) {
            double x = kCx + s * ex, y = level == 4 ? ey - 2 : ey - 4;
            cairo_set_line_width(cr, 3);
            SetColor(cr, eye);
            cairo_move_to(cr, x + s * 7, y);
            cairo_line_to(cr, x + s * 14, y - 5);
            cairo_move_to(cr, x + s * 4, y - 3);
            cairo_line_to(cr, x + s * 9, y - 9);
            cairo_stroke(cr);
        }
    // Nose.
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, WithAlpha(skinLine, 0.6));
    cairo_move_to(cr, kCx + 2, ey + 12);
    cairo_curve_to(cr, kCx + 5, ey + 18, kCx + 3, ey + 21, kCx - 2, ey + 22);
    cairo_stroke(cr);
    // Lines of age.
    if (l.age > 0.55) {
        cairo_set_line_width(cr, 2);
        // The lines do not fade in from nothing: just above 0.55 they have an alpha of 0.35, and
        // at age 1 they reach 0.485.
        SetColor(cr, WithAlpha(skinLine, 0.35 + 0.3 * (l.age - 0.55)));
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, kCx + s * 14, ey + 22);
            cairo_curve_to(cr, kCx + s * 20, ey + 30, kCx + s * 22, ey + 36, kCx + s * 20, ey + 42);
            cairo_move_to(cr, kCx + s * (ex + 13), ey - 4);
            cairo_line_to(cr, kCx + s * (ex + 18), ey - 6);
            cairo_move_to(cr, kCx + s * (ex + 13), ey + 1);
            cairo_line_to(cr, kCx + s * (ex + 18), ey + 2);
        }
        cairo_stroke(cr);
    }
    if (l.beard) {
        cairo_new_path(cr);
        // The beard hangs 16 below the chin, to y = 230. Its upper edge passes y = 182 in the
        // middle, just under the nose, and because it is painted before the mouth the lips stay
        // visible on it.
        cairo_move_to(cr, kCx - rx + 4, ey + 4);
        cairo_curve_to(cr, kCx - rx + 4, ey + 60, kCx - 26, kCy + kRy + 16, kCx, kCy + kRy + 16);
        cairo_curve_to(cr, kCx + 26, kCy + kRy + 16, kCx + rx - 4, ey + 60, kCx + rx - 4, ey + 4);
        cairo_curve_to(cr, kCx + rx - 14, ey + 30, kCx + 24, ey + 24, kCx, ey + 26);
        cairo_curve_to(cr, kCx - 24, ey + 24, kCx - rx + 14, ey + 30, kCx - rx + 4, ey + 4);
        cairo_close_path(cr);
        FillShaded(cr, l.hair, Line(l.hair), 3, ey, kCy + kRy + 16, 0.2);
    }
    if (l.mustache) {
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, kCx, ey + 24);
            cairo_curve_to(cr, kCx + s * 10, ey + 20, kCx + s * 24, ey + 22, kCx + s * 28, ey + 32);
            cairo_curve_to(cr, kCx + s * 18, ey + 30, kCx + s * 8, ey + 32, kCx, ey + 30);
            cairo_close_path(cr);
            FillOutlined(cr, l.hair, Line(l.hair), 2.5);
        }
    }
    // Mouth.
    double my = ey + 37;
    cairo_set_line_width(cr, l.sex == Sex::Female ? 4.5 : 3.5);
    SetColor(cr, l.sex == Sex::Female ? Hex(0xB0404A) : Hex(0x6B2C24));
    // The corners and the middle tell the mood. At level 1 the middle lies 3.75 above the corners,
    // a frown; at level 2 it lies 1.5 below them, nearly flat; at level 3 it lies 8.25 below, a
    // smile.
    switch (level) {
        case 1:
            cairo_move_to(cr, kCx - 10, my + 3);
            cairo_curve_to(cr, kCx - 4, my - 2, kCx + 4, my - 2, kCx + 10, my + 3);
            cairo_stroke(cr);
            break;
        case 2:
            cairo_move_to(cr, kCx - 10, my);
            cairo_curve_to(cr, kCx - 4, my + 2, kCx + 4, my + 2, kCx + 10, my);
            cairo_stroke(cr);
            break;
        case 3:
            cairo_move_to(cr, kCx - 15, my - 3);
            cairo_curve_to(cr, kCx - 6, my + 8, kCx + 6, my + 8, kCx + 15, my - 3);
            cairo_stroke(cr);
            break;
        default:
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 18, my - 5);
            cairo_curve_to(cr, kCx - 10, my - 2, kCx + 10, my - 2, kCx + 18, my - 5);
            cairo_curve_to(cr, kCx + 14, my + 18, kCx - 14, my + 18, kCx - 18, my - 5);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0x8E2F2A), Hex(0x5A1E1A), 3);
            // The mouth's outline is traced again as a clip for the tongue. The tongue reaches my
            // + 21 but the mouth ends near my + 12, so without the clip it would hang over the
            // lip. Any change to the outline must be made in both places.
            cairo_save(cr);
            cairo_move_to(cr, kCx - 18, my - 5);
            cairo_curve_to(cr, kCx - 10, my - 2, kCx + 10, my - 2, kCx + 18, my - 5);
            cairo_curve_to(cr, kCx + 14, my + 18, kCx - 14, my + 18, kCx - 18, my - 5);
            cairo_clip(cr);
            Ellipse(cr, kCx, my + 14, 11, 7);
            SetColor(cr, Hex(0xE57A7A));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
    }
    if (l.glasses) {
        for (int s = -1; s <= 1; s += 2) {
            RoundedRect(cr, kCx + s * ex - 15, ey - 12, 30, 24, 8);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            SetColor(cr, Hex(0x3A3036));
            cairo_stroke(cr);
        }
        // The bridge joins the inner rims, x = 122 to 138 at normal width. It sets no pen of its
        // own and takes the width and colour left by the lens loop, so it has to follow directly.
        cairo_move_to(cr, kCx - ex + 15, ey - 4);
        cairo_curve_to(cr, kCx - 4, ey - 8, kCx + 4, ey - 8, kCx + ex - 15, ey - 4);
        cairo_stroke(cr);
    }
}

// Hands appear from level 3 on; below that the person shows none. The function runs between Body
// and the head's transform, so cup and hands keep their place when the head tilts.
void Hands(cairo_t* cr, const Look& l, int level) {
    if (level < 3) return;
    // Both hands round a tea cup resting on the counter.
    Rgb cup = Hex(0xE9E2D0), cupLine = Hex(0x6E6252);
    RoundedRect(cr, kCx - 22, 364, 44, 44, 10);
    FillShaded(cr, cup, cupLine, 3, 364, 408, 0.15);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0x3E6FA8));
    cairo_move_to(cr, kCx - 20, 380);
    cairo_line_to(cr, kCx + 20, 380);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        // Each hand reaches to 12 from the centre while the cup is 22 wide on each side, so
        // painting the hands second makes them overlap it by 10 and hold it.
        Ellipse(cr, kCx + s * 30, 392, 18, 14);
        FillShaded(cr, l.skin, Line(l.skin), 3, 378, 406, 0.12);
    }
    if (level == 4)
        for (int i = 0; i < 2; ++i) {
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            // Two wisps of steam at x = 124 and 136. They begin 6 above the rim of the cup, at y =
            // 358.
            double x = kCx - 6 + i * 12;
            cairo_move_to(cr, x, 358);
            cairo_curve_to(cr, x - 8, 346, x + 8, 338, x, 326);
            cairo_stroke(cr);
        }
}

}  // namespace

void Twinkle(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
    cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
    cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
    cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Paints the whole person from back to front. The outer save is undone only at the end, so the
// caller's transform survives. The caller also sets position and scale, since the coordinates used
// here are fixed.
void DrawFigure(cairo_t* cr, const Look& look, int level) {
    double rx = 58 * look.faceWide;
    cairo_save(cr);
    // Tired guests sink into their shoulders; happy ones sit up and tilt their head.
    double headDy = level == 1 ? 8 : level == 4 ? -2 : 0;
    double tilt = level == 4 ? -0.05 : level == 3 ? -0.02 : 0;

    // Back hair has to be painted before the body yet move with the head, so the head's transform
    // is applied here, undone for body and hands, and applied again below. The two copies must
    // stay the same or the hair would come loose from the head.
    cairo_save(cr);
    cairo_translate(cr, 0, headDy);
    // Turns about (130, 210), near the base of the neck. Cairo applies the last call to the points
    // first, so this reads backwards: move the pivot to the origin, turn, move back. A tilt of
    // -0.05 shifts the crown, 124 above the pivot, about 6 to the left.
    cairo_translate(cr, kCx, kCy + 60);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -kCx, -(kCy + 60));
    BackHair(cr, look, rx);
    cairo_restore(cr);

    Body(cr, look);
    Hands(cr, look, level);

    // From here to the closing restore everything is in head space, including headphones and
    // twinkles.
    cairo_translate(cr, 0, headDy);
    cairo_translate(cr, kCx, kCy + 60);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -kCx, -(kCy + 60));
    // Shadow of the chin on the neck.
    SoftEllipseShadow(cr, kCx, kCy + kRy + 4, 34, 10, 0.25);
    // The ears are centred on the edge of the head and painted before it, so the inner halves
    // disappear behind the cheeks.
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, kCx + s * rx, kCy + 8, 11, 16);
        FillShaded(cr, look.skin, Line(look.skin), 3, kCy - 8, kCy + 24, 0.1);
    }
    Ellipse(cr, kCx, kCy, rx, kRy);
    FillShaded(cr, look.skin, Line(look.skin), 3.5, kCy - kRy, kCy + kRy, 0.12);
    if (level == 1) {
        // A cool shadow over the brow.
        cairo_save(cr);
        // The tint is confined to an ellipse 2 smaller than the head. The outline is 3.5 wide and
        // reaches 1.75 inwards, so it keeps its colour. The restore lifts the clip again before
        // the face is painted.
        Ellipse(cr, kCx, kCy, rx - 2, kRy - 2);
        cairo_clip(cr);
        VerticalGradient(cr, kCy - kRy, kCy, Hex(0x5A4F8A, 0.35), Hex(0x5A4F8A, 0));
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (look.earrings)
        for (int s = -1; s <= 1; s += 2) {
            Ellipse(cr, kCx + s * rx, kCy + 30, 5, 5);
            FillShaded(cr, Hex(0xE8C25A), Hex(0x8A6A20), 2, kCy + 25, kCy + 35, 0.4);
        }
    // This order gives the overlaps: fringe over brows, hat over hair, and the pencil and eyepiece
    // over whatever is there. Headphones follow, so their band crosses a hat as well.
    Face(cr, look, level, rx);
    FrontHair(cr, look, rx);
    HatLayer(cr, look, rx);
    TradeOnHead(cr, look, rx);
    if (look.headphones) {
        cairo_set_line_width(cr, 9);
        SetColor(cr, Hex(0x30343C));
        cairo_new_path(cr);
        // Angles grow clockwise on screen, so going from 1.02 to 1.98 times pi passes over the top
        // of the head. The ends stop near y = 150, inside the ear pieces that start at 146 and are
        // painted over them.
        cairo_arc(cr, kCx, kCy + 4, rx + 12, M_PI * 1.02, M_PI * 1.98);
        cairo_stroke(cr);
        for (int s = -1; s <= 1; s += 2) {
            RoundedRect(cr, kCx + s * (rx + 6) - 11, kCy - 4, 22, 38, 9);
            FillShaded(cr, look.accent, Line(look.accent), 3, kCy - 4, kCy + 34, 0.2);
        }
    }
    if (level == 4) {
        // Placed relative to rx, so the stars stay clear of a wide head: at x = 48 and x = 210 at
        // normal width.
        Twinkle(cr, kCx - rx - 24, kCy - 50, 11, Hex(0xFFD66E, 0.95));
        Twinkle(cr, kCx + rx + 22, kCy - 64, 8, Hex(0xFFE8A8, 0.9));
    }
    cairo_restore(cr);
}

// A figure in one colour with a question mark for a face. It takes neither a Look nor a level, so
// the head has a fixed half-width of 60 and there is no tilt.
void DrawSilhouette(cairo_t* cr, const Rgb& color) {
    cairo_save(cr);
    Rgb line = Shade(color, -0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 24, 232);
    cairo_curve_to(cr, kCx - 60, 236, kCx - 104, 246, kCx - 114, 300);
    cairo_line_to(cr, kCx - 122, 430);
    cairo_line_to(cr, kCx + 122, 430);
    cairo_line_to(cr, kCx + 114, 300);
    cairo_curve_to(cr, kCx + 104, 246, kCx + 60, 236, kCx + 24, 232);
    cairo_close_path(cr);
    FillShaded(cr, color, line, 3.5, 232, 420, 0.08);
    // Here the neck comes after the torso, the reverse of Body. It covers the neckline at y = 232,
    // so shoulders and neck run together, and the head then covers the top of the neck.
    RoundedRect(cr, kCx - 20, 190, 40, 60, 10);
    FillOutlined(cr, color, line, 0);
    Ellipse(cr, kCx, kCy, 60, kRy + 2);
    FillShaded(cr, color, line, 3.5, kCy - kRy, kCy + kRy, 0.1);
    // The mark is shaded from the same colour, once towards each side, so it stands out from the
    // head whatever colour is passed. It is painted last, over the head.
    TextStyle q;
    q.size = 110;
    q.fill = Shade(color, 0.45);
    q.outline = Shade(color, -0.4);
    q.outlineWidth = 6;
    DrawTextCentered(cr, "?", kCx, kCy + 4, q);
    cairo_restore(cr);
}

}  // namespace artgen
