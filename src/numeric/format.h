#pragma once
// Extended value -> display text: the general form with 15 significant digits, at most 23
// characters, plain when -3 <= E <= 15 (magnitude 0.0001 to below 10^15 after rounding), else
// scientific with no "+" and no exponent zeros:
//   FormatNumberText(47.5L)                -> "47.5"
//   FormatNumberText(999999999999999.5L)   -> "1E15"     (the rounding carries into a 16th digit)
//   FormatNumberText(0x1p-681L)            -> "9.96719495109757E-206"
//   FormatNumberText(-INFINITY)            -> "-INF"
// The digits are rounded twice: to an 18-digit integer, ties to even, then to 15 digits by the
// 16th digit alone, half up in magnitude.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "numeric/decimal_mark.h"
#include "numeric/extended.h"

namespace numeric {

// The magnitude is 0.d1d2d3... * 10^exponent, 15 digits rounded as above.
//   47.5 -> exponent 2, digits "475000000000000", count 3
struct DecimalForm {
  static constexpr int16_t kInfinity = 0x7FFF;
  static constexpr int16_t kNaN = -0x8000;

  int16_t exponent = 0;   // 0 for zero
  bool negative = false;  // never set for zero or a NaN
  uint8_t count = 0;      // the significant digits, without the trailing zeros; 0 for zero
  // The fifteen digit characters, trailing zeros included (a plain text fills its integer part
  // up with them), then zero bytes: the text is copied from here sixteen bytes at a time,
  // starting at any of the fifteen. Empty for zero, an infinity and a NaN.
  char digits[32] = {};

  std::string_view SignificantDigits() const { return {digits, count}; }
};

// The longest text is 23 characters: "-1.23456789012345E-4932".
constexpr int kMaxDisplayTextLength = 23;

// Room for a display text and for the whole blocks of digits that writing it copies past the
// text's end.
constexpr size_t kDisplayBufferSize = 64;

// Each conversion takes the build's type unless told another: FormatNumberText(x) on Extended,
// FormatNumberText<SoftExtended>(x) on the portable type even where Extended is the x87's.
template <typename T = Extended>
DecimalForm ToDecimalForm(std::type_identity_t<T> x);

// Writes the display text to the start of `text`, without a terminating zero, and returns its
// length; the bytes after the text are left undefined.
template <typename T = Extended>
size_t FormatNumberText(std::type_identity_t<T> x, char mark, char (&text)[kDisplayBufferSize]);

template <typename T = Extended>
std::string FormatNumberText(std::type_identity_t<T> x, char mark = DecimalMark());

}  // namespace numeric
