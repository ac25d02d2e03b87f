/*
 * One file-local variable holds the mark, '.' until SetDecimalMark replaces it;
 * DecimalMarkFromLocale only computes one and stores nothing.
 */
#include "numeric/decimal_mark.h"

namespace numeric {

namespace {
char decimalMark = '.';
}  // namespace

char DecimalMark() {
  return decimalMark;
}
void SetDecimalMark(char mark) {
  decimalMark = mark;
}

char DecimalMarkFromLocale(std::string_view separator) {
  return separator.size() == 1 ? separator.front() : '.';
}

}  // namespace numeric
