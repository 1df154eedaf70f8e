#pragma once
// Floats as text and back, the same on every platform (the web build's C++ library has no
// floating-point to_chars or from_chars).
#include <string>
#include <string_view>

namespace engine {

/// The shortest text that reads back as exactly v ("nan", "inf" and "-inf" as such).
std::string ShortestText(float v);
/// As above, for a double.
std::string ShortestText(double v);
/// The whole of text as a float; false (and out untouched) on anything else.
bool ParseFloat(std::string_view text, float& out);

}  // namespace engine
