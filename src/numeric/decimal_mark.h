#pragma once
// The decimal mark of number texts: one 8-bit character, process-wide, taken from the user's
// locale at start-up and again when the locale changes. Each conversion reads it once, at the
// start of the call; the conversions also take a mark explicitly.

#include <string_view>

namespace numeric {

char DecimalMark();
void SetDecimalMark(char mark);

// The mark for a locale whose decimal separator is `separator` (UTF-8): the separator when it
// is a single byte, else ".". A separator of several bytes does not fit one 8-bit character.
//   DecimalMarkFromLocale(",") -> ','     DecimalMarkFromLocale("\u066B") -> '.'
char DecimalMarkFromLocale(std::string_view separator);

}  // namespace numeric
