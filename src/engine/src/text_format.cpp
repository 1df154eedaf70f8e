/*
 * Fills numbered fields such as {0} or {1:D3} in a pattern from a list of ready-made strings, in
 * one pass from left to right. Doubled braces give single ones, and a field that cannot be filled
 * stays in the result as written. Inserted values are not scanned again, so braces inside an
 * argument come out unchanged.
 */
#include "engine/text_format.hpp"

#include <cstdlib>

namespace engine {

std::string FormatIndexed(std::string_view f, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '{' && i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = f.find('}', i);
        // An opening brace that is never closed ends the scan, and the rest is copied as it
        // stands.
        if (close == std::string_view::npos) {
            out.append(f.substr(i));
            break;
        }
        const std::string_view field = f.substr(i + 1, close - i - 1);
        const size_t colon = field.find(':');
        const std::string_view indexText = field.substr(0, colon);
        char* end = nullptr;
        const std::string indexStr(indexText);
        const long index = std::strtol(indexStr.c_str(), &end, 10);
        // With two arguments, {2}, {x} and {} all fail here and are copied with their braces.
        if (indexStr.empty() || *end != '\0' || index < 0 ||
            static_cast<size_t>(index) >= args.size()) {
            out.append(f.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string value = args[static_cast<size_t>(index)];
        if (colon != std::string_view::npos) {
            const std::string_view fmt = field.substr(colon + 1);
            // The width counts digits without the sign: D3 turns 7 into 007 and -7 into -007.
            // Longer values are not cut, and other formats leave the value unchanged.
            if (!fmt.empty() && (fmt[0] == 'D' || fmt[0] == 'd')) {
                const int width = std::atoi(std::string(fmt.substr(1)).c_str());
                const bool negative = !value.empty() && value[0] == '-';
                std::string digits = negative ? value.substr(1) : value;
                while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
                value = negative ? "-" + digits : digits;
            }
        }
        out += value;
        i = close;
    }
    return out;
}

}  // namespace engine
