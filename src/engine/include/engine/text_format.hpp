#pragma once
// Indexed format strings as the game's data writes them: "{0}", "{1:D2}" (whole number,
// at least two digits). Unknown or out-of-range placeholders are kept as written.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// `format` with "{i}" / "{i:Dn}" replaced by args[i].
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);

namespace detail {
inline std::string ToArg(const std::string& s) { return s; }
inline std::string ToArg(const char* s) { return s; }
inline std::string ToArg(std::string_view s) { return std::string(s); }
template <class T>
std::string ToArg(T v) {
    return std::to_string(v);
}
}  // namespace detail

template <class... Args>
/// FormatIndexed with each argument turned to text (numbers with std::to_string).
std::string Format(std::string_view format, const Args&... args) {
    return FormatIndexed(format, {detail::ToArg(args)...});
}

}  // namespace engine
