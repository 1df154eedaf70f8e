/*
 * Turns floating-point values into the shortest text that reads back equal, and parses text only
 * when all of it is one number. Emscripten builds go through snprintf and the strto functions,
 * others through charconv. A failed parse leaves out untouched.
 */
#include "engine/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The fewest digits that read back as the same value.
template <typename T>
std::string Shortest(T v, int maxDigits) {
    char buffer[64];
    // Adds significant digits until the text reads back equal: 0.1f stops at one digit. NaN never
    // equals itself, so it is tested separately.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        if (std::isnan(v) || static_cast<T>(std::strtod(buffer, nullptr)) == v) break;
    }
    return buffer;
}
#else
template <typename T>
std::string Shortest(T v, int /*maxDigits*/) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
#endif

}  // namespace

std::string ShortestText(float v) { return Shortest(v, 9); }
std::string ShortestText(double v) { return Shortest(v, 17); }

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
#ifdef __EMSCRIPTEN__
    // strtof skips leading space and takes hex forms from_chars would refuse.
    const char c = text.front();
    if (c != '-' && c != '.' && c != 'i' && c != 'n' && (c < '0' || c > '9')) return false;
    if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) return false;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
#else
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Leftover characters fail too: "1.5x" stops at the x, before the end.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
#endif
}

}  // namespace engine
