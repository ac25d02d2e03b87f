#pragma once
// Field text -> extended value.
//
// Accepted: optional spaces; an optional sign; digits with at most one decimal mark before,
// among or after them (at least one digit or the mark); an optional exponent of "E" or "e",
// an optional sign and digits; optional spaces. Reading stops at a zero byte.
//   " 12 " -> 12     "." -> 0     "-." -> -0     "5e" -> 5     "1e4932" -> about 1E4932
//   "" "1 2" "e5" "1e5000" "1.2e4932" -> not a number
// The result is the nearest extended value when the digits, read as one integer, stay below
// 2^64 and the power of ten is within 10^-27..10^27; otherwise the accumulation and the
// scaling round step by step.

#include <string_view>

#include "numeric/decimal_mark.h"
#include "numeric/extended.h"

namespace numeric {

// The non-raising step: false for a text that is not a number or whose value overflows. T is
// Extended or, where that is the x87's type, SoftExtended too, to compare the two.
template <typename T>
bool TryParseNumberText(std::string_view text, char mark, T& value) noexcept;

// Throws EConvertError quoting `text` exactly as passed.
Extended ParseNumberText(std::string_view text, char mark = DecimalMark());

}  // namespace numeric
