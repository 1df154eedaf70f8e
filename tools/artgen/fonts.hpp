#pragma once
// Lettering from the system's Noto Sans CJK collection, loaded explicitly by file so that
// the result does not depend on fontconfig's choices.
#include <string>

#include "paint.hpp"

namespace artgen {

/// Face index inside the collection: which script's glyph forms are preferred.
enum class Script { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

struct TextStyle {
    double size = 24;  ///< em size in pixels
    bool bold = true;
    Script script = Script::Japanese;
    Rgb fill = Hex(0xFFFFFF);
    Rgb outline = Hex(0x3A2418);
    double outlineWidth = 0;  ///< 0: no outline
};

/// Loads the fonts once; later calls do nothing. False (and a message) when the font files
/// are missing, in which case text drawing does nothing.
bool LoadFonts();

/// Draws one line of text centred on (cx, cy) (visual centre of the ink), shrunk to fit
/// maxWidth when maxWidth > 0. Safe to call from several threads.
void DrawTextCentered(cairo_t* cr, const std::string& utf8, double cx, double cy,
                      const TextStyle& style, double maxWidth = 0);

}  // namespace artgen
