#include "sdl/text_layout.hpp"

#include <algorithm>

namespace engine {
namespace {

struct Glyph {
    char32_t c;
    size_t pos;  // byte offset of the character
};

// Invalid bytes decode as U+FFFD one byte at a time, so a bad string still lays out.
void Decode(std::string_view s, std::vector<Glyph>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        char32_t c = 0xFFFD;
        if (len == 0 || i + len > s.size()) {
            len = 1;
        } else {
            c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (size_t k = 1; k < len; ++k) {
                const unsigned char cb = static_cast<unsigned char>(s[i + k]);
                if ((cb & 0xC0) != 0x80) {
                    c = 0xFFFD;
                    len = k;
                    break;
                }
                c = (c << 6) | (cb & 0x3F);
            }
        }
        out.push_back({c, i});
        i += len;
    }
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters a line must not start with (closing marks, small kana, prolonged sound mark).
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U")]},.!?:;%"
        U"、。，．・：；？！ー）］｝」』】〕〉》〗〙〟’”…‥〜々ぁぃぅぇぉっゃゅょゎァィゥェォッャュ"
        U"ョヮヵヶ";
    return kSet.find(c) != std::u32string_view::npos;
}

// Characters a line must not end with (opening brackets and quotes).
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet = U"([{（［｛「『【〔〈《〖〘〝‘“";
    return kSet.find(c) != std::u32string_view::npos;
}

bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005 ||
           (c >= 0x20000 && c <= 0x3FFFF);
}
bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }
bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F); }

// A break between two characters of text that breaks anywhere: never before closing marks
// or small kana, never after opening ones, and not inside the words the script shows
// without a dictionary (a kanji stem and the kana after it, a run of katakana).
bool MayBreakBetween(char32_t prev, char32_t c) {
    if (IsSpace(prev) || IsSpace(c)) return false;
    if (!TextLayout::BreaksAnywhere(prev) && !TextLayout::BreaksAnywhere(c)) return false;
    if (NoLineStart(c) || NoLineEnd(prev)) return false;
    if (IsHan(prev) && IsHiragana(c)) return false;
    if (IsKatakana(prev) && IsKatakana(c)) return false;
    return true;
}

struct Segment {
    size_t begin, end, next;  // text, text without trailing spaces, start of what follows
};

}  // namespace

bool TextLayout::BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, Han
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // fullwidth forms
           (c >= 0x20000 && c <= 0x3FFFF);  // Han extensions
}

void TextLayout::BreakLines(std::string_view text, float maxWidth, const Measure& measure,
                            std::vector<TextLine>& out) {
    out.clear();
    std::vector<Glyph> glyphs;
    std::vector<Segment> segments;
    auto piece = [&](size_t b, size_t e) { return measure(text.substr(b, e - b)); };

    size_t paraBegin = 0;
    while (paraBegin <= text.size()) {
        size_t paraEnd = text.find('\n', paraBegin);
        if (paraEnd == std::string_view::npos) paraEnd = text.size();
        std::string_view para = text.substr(paraBegin, paraEnd - paraBegin);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);

        if (maxWidth <= 0 || para.empty()) {
            out.push_back({paraBegin, paraBegin + para.size(),
                           para.empty() ? 0.0f : piece(paraBegin, paraBegin + para.size())});
        } else {
            // Segments: the units between break opportunities, each with its trailing spaces.
            // Where the text spaces its words, lines break at the spaces; a word too long
            // for a line is then cut at the best place inside it.
            Decode(para, glyphs);
            segments.clear();
            bool spaced = false;
            bool seen = false;
            for (size_t i = 0; i < glyphs.size() && !spaced; ++i) {
                spaced = seen && i > 0 && IsSpace(glyphs[i - 1].c) && !IsSpace(glyphs[i].c);
                seen = seen || !IsSpace(glyphs[i].c);
            }
            size_t segBegin = 0;
            bool seenText = false;
            for (size_t i = 0; i < glyphs.size(); ++i) {
                const char32_t c = glyphs[i].c;
                if (i > 0 && seenText) {
                    const char32_t prev = glyphs[i - 1].c;
                    if (IsSpace(prev) && !IsSpace(c)) {
                        size_t spaceStart = i - 1;
                        while (spaceStart > 0 && IsSpace(glyphs[spaceStart - 1].c)) --spaceStart;
                        segments.push_back({segBegin, glyphs[spaceStart].pos, glyphs[i].pos});
                        segBegin = glyphs[i].pos;
                    } else if (!spaced && MayBreakBetween(prev, c)) {
                        segments.push_back({segBegin, glyphs[i].pos, glyphs[i].pos});
                        segBegin = glyphs[i].pos;
                    }
                }
                if (!IsSpace(c)) seenText = true;
            }
            size_t tail = glyphs.size();
            while (tail > 0 && IsSpace(glyphs[tail - 1].c)) --tail;
            const size_t textEnd =
                tail == 0 ? 0 : (tail < glyphs.size() ? glyphs[tail].pos : para.size());
            segments.push_back({segBegin, std::max(segBegin, textEnd), para.size()});

            // Greedy filling; offsets inside the paragraph, shifted when emitted.
            auto emit = [&](size_t b, size_t e, float w) {
                out.push_back({paraBegin + b, paraBegin + e, w});
            };
            size_t lineBegin = segments.front().begin;
            size_t lineEnd = lineBegin;
            float lineWidth = 0;
            bool hasSegment = false;
            for (size_t s = 0; s < segments.size();) {
                const Segment& seg = segments[s];
                const float w = piece(paraBegin + lineBegin, paraBegin + seg.end);
                if (w <= maxWidth) {
                    lineEnd = seg.end;
                    lineWidth = w;
                    hasSegment = true;
                    ++s;
                    continue;
                }
                if (hasSegment) {
                    emit(lineBegin, lineEnd, lineWidth);
                    lineBegin = segments[s - 1].next;
                    hasSegment = false;
                    continue;  // the same segment again, on a fresh line
                }
                // A single segment wider than the line: cut it between characters.
                Decode(para.substr(lineBegin, seg.end - lineBegin), glyphs);
                size_t cut = 1;  // glyphs that fit, at least one
                float cutWidth =
                    piece(paraBegin + lineBegin,
                          paraBegin + lineBegin +
                              (glyphs.size() > 1 ? glyphs[1].pos : seg.end - lineBegin));
                for (size_t k = 2; k <= glyphs.size(); ++k) {
                    const size_t e = k < glyphs.size() ? lineBegin + glyphs[k].pos : seg.end;
                    const float wk = piece(paraBegin + lineBegin, paraBegin + e);
                    if (wk > maxWidth) break;
                    cut = k;
                    cutWidth = wk;
                }
                if (cut >= glyphs.size()) {  // rounding: it fits after all
                    lineEnd = seg.end;
                    lineWidth = cutWidth;
                    hasSegment = true;
                    ++s;
                    continue;
                }
                // The last place inside the fitting part where the rules allow a break.
                for (size_t k = cut; k > 1; --k) {
                    if (!MayBreakBetween(glyphs[k - 1].c, glyphs[k].c)) continue;
                    if (k != cut)
                        cutWidth =
                            piece(paraBegin + lineBegin, paraBegin + lineBegin + glyphs[k].pos);
                    cut = k;
                    break;
                }
                const size_t cutEnd = lineBegin + glyphs[cut].pos;
                emit(lineBegin, cutEnd, cutWidth);
                lineBegin = cutEnd;
            }
            if (hasSegment || lineBegin < lineEnd) emit(lineBegin, lineEnd, lineWidth);
        }
        if (paraEnd == text.size()) break;
        paraBegin = paraEnd + 1;
    }
}

}  // namespace engine
