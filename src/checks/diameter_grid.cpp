/*
 * Converts between a grid number, its digits and exponent, its text and its value. Numbers run
 * through the significands of one decade before the next, so division and remainder by kPerDecade
 * undo IndexOf. Values are made by parsing decimal text, which keeps them equal to what the page
 * reads.
 */
#include "checks/diameter_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numeric/format.h"
#include "numeric/parse.h"

namespace checks {

GridPoint PointOf(GridIndex index) {
  return {kSignificandBase + index % kPerDecade,
          kLowestExponent + static_cast<int>(index / kPerDecade)};
}

// 82.5 is significand 825000000000000 with exponent 1, so its number is 301 * kPerDecade +
// 725000000000000.
GridIndex IndexOf(GridPoint point) {
  return GridIndex{point.exponent - kLowestExponent} * kPerDecade +
         (point.significand - kSignificandBase);
}

namespace {

// d.dddddddddddddd E exponent, which the number reader takes exactly to 15 digits.
std::string ScientificText(GridPoint point) {
  char text[40];
  const int length =
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(point.significand));
  std::string out(text, 1);
  out += '.';
  out.append(text + 1, static_cast<std::size_t>(length - 1));
  out += 'E';
  out += std::to_string(point.exponent);
  return out;
}

}  // namespace

numeric::Extended GridValue(GridIndex index) {
  return numeric::ParseNumberText(ScientificText(PointOf(index)), '.');
}

std::string GridText(GridIndex index, char mark) {
  return numeric::FormatNumberText(GridValue(index), mark);
}

GridIndex IndexOfShown(numeric::Extended value) {
  const numeric::DecimalForm form = numeric::ToDecimalForm(value);
  std::int64_t significand = 0;
  for (int i = 0; i < 15; ++i) significand = significand * 10 + (form.digits[i] - '0');
  // DecimalForm's exponent is one above that of the first digit, which GridPoint holds.
  return IndexOf({significand, form.exponent - 1});
}

GridIndex IndexAtOrAbove(double value) {
  // Written negated so that NaN also ends here.
  if (!(value > 0)) return kLowestIndex;
  if (!std::isfinite(value)) return kHighestIndex;
  // %.14e rounds to 15 digits; one up where it rounded down, so the text is at or above.
  char text[40];
  std::snprintf(text, sizeof text, "%.14e", value);
  const char* exponentText = std::strchr(text, 'e');
  const int exponent = std::atoi(exponentText + 1);
  if (exponent < kLowestExponent) return kLowestIndex;
  if (exponent > kHighestExponent) return kHighestIndex;
  std::int64_t significand = text[0] - '0';
  for (const char* c = text + 2; c < exponentText; ++c) significand = significand * 10 + (*c - '0');
  GridIndex index = IndexOf({significand, exponent});
  // 1.0 / 3 prints as 3.33333333333333e-01, which reads back lower, so the number moves to
  // 3.33333333333334E-1. After 9.99999999999999 the increment carries into the next decade.
  if (std::strtod(text, nullptr) < value) ++index;
  // The increment can step past the last text.
  return std::clamp(index, kLowestIndex, kHighestIndex);
}

}  // namespace checks
