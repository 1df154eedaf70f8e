/*
 * Picks the bucket counts StoredTable grows through. Growth doubles the old count and rounds it up
 * to a listed prime, or past the list's end to one found by trial division: 3 doubles to 6 and
 * gives 7, then 14 gives 17.
 */
#include "save/stored_table.hpp"

#include <algorithm>
#include <climits>

namespace Yorrel::SaveData::detail {

namespace {

// The runtime's bucket sizes: primes spaced about 1.2 apart.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    // The 64-bit divisor keeps d * d from overflowing for candidates near INT32_MAX.
    for (int64_t d = 3; d * d <= candidate; d += 2)
        if (candidate % d == 0) return false;
    return true;
}

}  // namespace

int32_t TablePrime(int32_t min) {
    // Relies on ascending order: the first match is the smallest, so a min of 0 gives 3.
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    for (int64_t i = min | 1; i < INT32_MAX; i += 2) {
        auto c = static_cast<int32_t>(i);
        if (IsPrime(c) && (c - 1) % kHashPrime != 0) return c;
    }
    // Reached when no candidate below INT32_MAX qualifies, as with min equal to INT32_MAX.
    return min;
}

int32_t ExpandTablePrime(int32_t oldSize) {
    int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    // Doubling is done in 64 bits so this cap sees the true size.
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize)
        return kMaxPrimeArrayLength;
    return TablePrime(static_cast<int32_t>(std::min<int64_t>(newSize, INT32_MAX)));
}

}  // namespace Yorrel::SaveData::detail
