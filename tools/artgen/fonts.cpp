/*
 * Draws single lines of text with cairo, using glyph outlines from two font collections that
 * FreeType opens by path. LoadFonts has to succeed once before any text appears; until then
 * DrawTextCentered returns without touching the context. The flags and the face table are shared
 * state, so both functions hold the same mutex for their whole run, and drawing threads take turns
 * on text.
 */
#include "fonts.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace artgen {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

std::mutex gTextMutex;  // FreeType faces are shared between the drawing threads
// Set once a load has been tried, even a failed one; gAvailable alone says whether the table is
// usable.
bool gLoaded = false;
bool gAvailable = false;
FT_Library gLibrary = nullptr;
// First index is the weight (0 regular, 1 bold), second the numeric value of Script.
cairo_font_face_t* gFaces[2][4] = {};

cairo_font_face_t* MakeFace(const char* path, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(gLibrary, path, index, &face) != 0) return nullptr;
    // The faces live until the process ends, like the library.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

bool LoadFonts() {
    std::lock_guard lock(gTextMutex);
    // A failed first attempt is remembered too, so the files are not tried again and the message
    // is not repeated.
    if (gLoaded) return gAvailable;
    gLoaded = true;
    if (!std::filesystem::exists(kRegular) || !std::filesystem::exists(kBold) ||
        FT_Init_FreeType(&gLibrary) != 0) {
        std::fprintf(stderr,
                     "artgen: Noto Sans CJK not found under /usr/share/fonts/opentype/noto; "
                     "drawing without text\n");
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        gFaces[0][i] = MakeFace(kRegular, i);
        gFaces[1][i] = MakeFace(kBold, i);
        if (!gFaces[0][i] || !gFaces[1][i]) {
            std::fprintf(stderr, "artgen: cannot open face %d of the Noto Sans CJK collection\n",
                         i);
            return false;
        }
    }
    // Set only after all eight faces exist, so a half-filled table is never drawn from.
    gAvailable = true;
    return true;
}

void DrawTextCentered(cairo_t* cr, const std::string& utf8, double cx, double cy,
                      const TextStyle& style, double maxWidth) {
    if (utf8.empty()) return;
    std::lock_guard lock(gTextMutex);
    if (!gAvailable) return;
    cairo_save(cr);
    cairo_set_font_face(cr, gFaces[style.bold ? 1 : 0][static_cast<int>(style.script)]);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
    double size = style.size;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // Ink 200 wide with maxWidth 150 takes size 24 down to 18. The extents are measured again
    // because the centring below needs the final ones.
    if (maxWidth > 0 && ext.width > maxWidth) {
        size *= maxWidth / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, utf8.c_str(), &ext);
    }
    // The bearings lead from the text origin to the ink's corner. With height 20, y_bearing -18
    // and cy 100 the baseline lands at 108, and the ink spans 90 to 110.
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    if (style.outlineWidth > 0) {
        SetColor(cr, style.outline);
        // The outline shrinks in step with the text. It is stroked before the fill, which then
        // covers its inner half.
        cairo_set_line_width(cr, style.outlineWidth * size / style.size);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
