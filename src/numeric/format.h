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

#include "numeric/extended.h"

namespace numeric {

// The magnitude is 0.d1d2d3... * 10^exponent.
struct DecimalForm {
  static constexpr int16_t kInfinity = 0x7FFF;
  static constexpr int16_t kNaN = -0x8000;

  int16_t exponent = 0;   // 0 for zero
  bool negative = false;  // never set for zero or a NaN
  char digits[19] = {};   // up to 18 significant digits, no trailing zeros; empty for zero
};

DecimalForm ToDecimalForm(Extended x);

// The longest text is 23 characters: "-1.23456789012345E-4932".
constexpr int kMaxDisplayTextLength = 23;

// Room for a display text and for the whole blocks of digits that writing it copies past the
// text's end.
constexpr size_t kDisplayBufferSize = 64;

// Writes the display text to the start of `text`, without a terminating zero, and returns its
// length; the bytes after the text are left undefined.
size_t FormatNumberText(Extended x, char mark, char (&text)[kDisplayBufferSize]);

std::string FormatNumberText(Extended x, char mark);
std::string FormatNumberText(Extended x);  // with DecimalMark()

// The portable type's formatting: the one above when the build uses that type, else there to
// be compared with the x87's.
DecimalForm ToDecimalForm(SoftExtended x);
size_t FormatNumberText(SoftExtended x, char mark, char (&text)[kDisplayBufferSize]);
std::string FormatNumberText(SoftExtended x, char mark);

}  // namespace numeric
