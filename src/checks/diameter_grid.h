#pragma once
// The diameters a sizing can propose: every text of 15 significant digits from 1E-300 mm to
// 9.99999999999999E307 mm, numbered in order, so that "one unit lower in the 15th digit" is the
// number before and a search is a bisection of integers. 10.0000000000000 is number
// kPerDecade * 301 and 9.99999999999999 the number before it.

#include <cstdint>
#include <string>

#include "numeric/extended.h"

namespace checks {

using GridIndex = std::int64_t;

inline constexpr int kLowestExponent = -300;  // the first text, 1E-300
inline constexpr int kHighestExponent = 307;  // the last, 9.99999999999999E307
inline constexpr std::int64_t kSignificandBase = 100'000'000'000'000;  // 15 digits: 1.0 × 10^14
inline constexpr GridIndex kPerDecade = 9 * kSignificandBase;
inline constexpr GridIndex kLowestIndex = 0;
inline constexpr GridIndex kHighestIndex =
    kPerDecade * (kHighestExponent - kLowestExponent + 1) - 1;

// The 15 digits as an integer from 10^14 to 10^15 - 1, and the power of ten of the first.
struct GridPoint {
  std::int64_t significand;
  int exponent;
};

GridPoint PointOf(GridIndex index);
GridIndex IndexOf(GridPoint point);

// The text a user types for it, in the display format with the given decimal mark: 82.5, 1E-5.
std::string GridText(GridIndex index, char mark);

// Its value, as the page reads the text.
numeric::Extended GridValue(GridIndex index);

// The number of the text the display shows for a positive value in the grid's range: a grid
// text read back gives its own number.
GridIndex IndexOfShown(numeric::Extended value);

// The number of the smallest text at or above a positive value (clamped to the grid's ends).
GridIndex IndexAtOrAbove(double value);

}  // namespace checks
