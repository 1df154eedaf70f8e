#pragma once
// Line breaking for drawn text. Japanese and Chinese break between characters, but not
// before closing punctuation, small kana or the prolonged sound mark, not after opening
// brackets, and not between a kanji and its kana or inside a katakana word. Latin and
// Korean break at spaces; so does Japanese or Chinese text that spaces its words. A word
// wider than the line is cut at its last allowed break, else between characters.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    /// Byte range [begin, end) of the line in the UTF-8 text; trailing spaces excluded.
    size_t begin = 0;
    size_t end = 0;
    /// Width as given by the measure function.
    float width = 0;
};

class TextLayout {
public:
    /// Width of a piece of the text, in the caller's units.
    using Measure = std::function<float(std::string_view)>;

    /// Breaks utf8 into lines at most maxWidth wide (maxWidth <= 0: only at '\n'). A line
    /// always holds at least one character, so a character wider than maxWidth stands alone.
    /// Appends to `out` (cleared first).
    static void BreakLines(std::string_view utf8, float maxWidth, const Measure& measure,
                           std::vector<TextLine>& out);

    /// True for scripts whose text may break between any two characters (kana, Han,
    /// fullwidth forms and CJK punctuation). Hangul is not one of them.
    static bool BreaksAnywhere(char32_t c);
};

}  // namespace engine
