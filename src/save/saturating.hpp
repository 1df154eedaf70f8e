#pragma once
// Sums of stored counts and money that stop at their type's limits instead of overflowing:
// a stored value may be anything a past version or a damaged store left, and a full purse
// or a maxed count is a better outcome than a wrapped one.
#include <limits>
#include <type_traits>

namespace Yorrel::SaveData {

/// a + b, held at the type's largest or smallest value when the sum falls outside it.
template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace Yorrel::SaveData
