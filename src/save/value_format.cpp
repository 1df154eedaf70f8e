/*
 * Converts bool and 64-bit integer values to text and back. Both parsers report failure through
 * Expected, with a message made of the caller's key, the expected form and a quoted piece of the
 * text. They differ in tolerance: the bool parser trims white space and ignores letter case, while
 * the number parser takes the text exactly as given.
 */
#include "save/value_format.hpp"

#include <cctype>
#include <charconv>

namespace Yorrel::SaveData {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Quote(std::string_view text) {
    // Keeps a long bad value from flooding the message: 40 characters are shown whole, 41 become
    // the first 40 and "...".
    constexpr size_t kShown = 40;
    std::string q =
        "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
    return q;
}

}  // namespace

std::string ValueFormat::FormatBool(bool value) { return value ? "True" : "False"; }

Expected<bool> ValueFormat::ParseBool(std::string_view text, std::string_view key) {
    std::string_view t = Trim(text);
    if (EqualsNoCase(t, "true")) return Expected<bool>::Ok(true);
    if (EqualsNoCase(t, "false")) return Expected<bool>::Ok(false);
    // Quotes the untrimmed text, so stray white space shows in the message.
    return Expected<bool>::Fail(std::string(key) + ": expected True or False, found " +
                                Quote(text));
}

std::string ValueFormat::FormatLong(int64_t value) { return std::to_string(value); }

Expected<int64_t> ValueFormat::ParseLong(std::string_view text, std::string_view key) {
    // from_chars alone would accept a prefix ("12abc"); require the whole text.
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // The empty text and a lone "-" are ruled out first. The loop then allows "-" only at index 0,
    // so "+5", " 5" and "1-2" end in the whole-number message.
    bool digitsOnly = !text.empty() && text != "-";
    for (size_t i = 0; i < text.size() && digitsOnly; ++i)
        digitsOnly =
            std::isdigit(static_cast<unsigned char>(text[i])) || (i == 0 && text[i] == '-');
    if (digitsOnly) {
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec == std::errc() && ptr == end) return Expected<int64_t>::Ok(value);
        // Digits alone can still overflow: 9223372036854775808 is one above the int64_t maximum.
        if (ec == std::errc::result_out_of_range)
            return Expected<int64_t>::Fail(std::string(key) + ": number out of range " +
                                           Quote(text));
    }
    return Expected<int64_t>::Fail(std::string(key) + ": expected a whole number, found " +
                                   Quote(text));
}

}  // namespace Yorrel::SaveData
