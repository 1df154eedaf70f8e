/*
 * Feeds short texts in several scripts to TextLayout::BreakLines and checks where the lines end.
 * Lines passes CharacterCount as the measure, so a width of 4 means four characters, and turns the
 * returned byte ranges back into strings to compare. BreaksAnywhere is asked directly which
 * characters may be parted without a space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/text_layout.hpp"

namespace engine {
namespace {

// One unit per character, whatever the script: line breaks are then easy to read off.
float CharacterCount(std::string_view s) {
    float n = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx and is skipped, so the six bytes of "あい"
    // count as 2. The invalid bytes 0xFF and 0xFE lack that form and count as one each.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> Lines(std::string_view text, float maxWidth) {
    std::vector<TextLine> lines;
    TextLayout::BreakLines(text, maxWidth, CharacterCount, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        EXPECT_LE(l.begin, l.end);
        // The reported width covers just the kept range: the first line of "ab   cd" has width 2,
        // without the spaces dropped at the break.
        EXPECT_EQ(l.width, CharacterCount(text.substr(l.begin, l.end - l.begin)));
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
    }
    return out;
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayoutTest, BreaksLinesByScript) {
    // A character that may not open a line pulls the one before it down too: in "あいう。え" at width
    // 3, "あいう" would fit, but the stop would come first on the next line, so the break moves back
    // to after "い". Width 0 sets no limit, and a line takes at least one character even if it is
    // too wide, or a width of 0.5 could make no progress.
    const BreakCase cases[] = {
        {"latin at spaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
        {"space runs vanish at a break", "ab   cd", 4, {"ab", "cd"}},
        {"leading spaces kept", "  ab", 10, {"  ab"}},
        {"word wider than the line is cut", "abcdefgh", 3, {"abc", "def", "gh"}},
        {"kana between any characters", "おでんを食べる", 4, {"おでんを", "食べる"}},
        {"no line starts with a full stop", "あいう。え", 3, {"あい", "う。え"}},
        {"brackets stay with their text", "あ「い」う", 3, {"あ", "「い」", "う"}},
        {"latin word then han", "oden屋台", 5, {"oden屋", "台"}},
        {"hangul keeps its words", "어묵 포장마차 어서", 6, {"어묵", "포장마차", "어서"}},
        {"chinese punctuation", "欢迎光临，请坐", 4, {"欢迎光", "临，请坐"}},
        {"newlines always break", "ab\n\ncd", 10, {"ab", "", "cd"}},
        {"no width: newlines only", "a b c d\ne", 0, {"a b c d", "e"}},
        {"trailing newline gives an empty line", "ab\n", 10, {"ab", ""}},
        {"invalid bytes still lay out", "\xff\xfe", 1, {"\xff", "\xfe"}},
        {"a character wider than the line stands alone", "漢字", 0.5f, {"漢", "字"}},
        {"no line starts with a small kana", "あいうっえ", 3, {"あい", "うっえ"}},
        {"no line starts with the prolonged mark", "あいうーえ", 3, {"あい", "うーえ"}},
        {"a kanji keeps its kana", "犬が鳴りやがる", 3, {"犬が", "鳴りや", "がる"}},
        {"a katakana word stays whole", "古いスケッチ帳", 5, {"古い", "スケッチ帳"}},
        {"spaced japanese breaks at its spaces",
         "きょうは とても さむい",
         6,
         {"きょうは", "とても", "さむい"}},
        {"a long spaced word is cut where allowed",
         "あ いいいいっい",
         4,
         {"あ", "いいい", "いっい"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(TextLayoutTest, EmptyTextIsOneEmptyLine) {
    EXPECT_EQ(Lines("", 10), std::vector<std::string>{""});
}

TEST(TextLayoutTest, ScriptsThatBreakAnywhere) {
    for (char32_t c : {U'あ', U'ア', U'漢', U'。', U'Ａ', U'𠮷'})
        EXPECT_TRUE(TextLayout::BreaksAnywhere(c)) << int(c);
    for (char32_t c : {U'a', U'é', U'한', U' ', U'1'})
        EXPECT_FALSE(TextLayout::BreaksAnywhere(c)) << int(c);
}

}  // namespace
}  // namespace engine
