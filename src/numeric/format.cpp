#include "numeric/format.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "numeric/decimal_mark.h"
#include "numeric/extended.h"
#include "numeric/scale.h"

namespace numeric {

namespace {

constexpr uint64_t kTenTo14 = 100000000000000;
constexpr uint64_t kTenTo15 = 1000000000000000;
constexpr uint64_t kTenTo17 = 100000000000000000;
constexpr uint64_t kTenTo18 = 1000000000000000000;

// An unnormal (integer bit clear, exponent not 0) has the value of its significand all the
// same; shifting it up gives the normal extended value with that value, or tells that it lies
// below the normal range. Valid x87 values pass through unchanged.
bool Normalize(ExtendedBits& bits) {
  if (bits.significand == 0) return false;
  const int shift = std::countl_zero(bits.significand);
  if (shift >= bits.biasedExponent) return false;
  bits.significand <<= shift;
  bits.biasedExponent = static_cast<uint16_t>(bits.biasedExponent - shift);
  return true;
}

// E with 10^(E-1) <= |x| < 10^E, or one off: 19728 / 65536 lies just below log10 2. The shift
// floors toward minus infinity for a negative e2 as well.
int EstimateDecimalExponent(int e2) {
  return ((e2 * 19728) >> 16) + 1;
}

// Rounds to an integer, ties to even. A value of 2^63 or more is an integer already.
uint64_t RoundToInteger(long double y) {
  if (y >= 0x1p63L) return static_cast<uint64_t>(y);
  return static_cast<uint64_t>(std::llrint(y));
}

// The 18 raw digits of `magnitude` as an integer in [10^17, 10^18), correcting the estimate of
// `exponent` in either direction.
uint64_t EighteenDigits(long double magnitude, int& exponent) {
  for (;;) {
    uint64_t n = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    if (n >= kTenTo18) {
      n = RoundToInteger(static_cast<long double>(n) / 10.0L);
      ++exponent;
    }
    if (n >= kTenTo17) return n;
    --exponent;
  }
}

// Rounds the 18 raw digits to 15 by the 16th digit alone and writes them without trailing zeros.
void WriteFifteenDigits(uint64_t raw, DecimalForm& form) {
  uint64_t kept = raw / 1000;
  if ((raw / 100) % 10 >= 5) ++kept;
  if (kept == kTenTo15) {
    kept = kTenTo14;
    ++form.exponent;
  }
  while (kept % 10 == 0) kept /= 10;
  char reversed[16];
  int count = 0;
  for (; kept != 0; kept /= 10) reversed[count++] = static_cast<char>('0' + kept % 10);
  for (int i = 0; i < count; ++i) form.digits[i] = reversed[count - 1 - i];
  form.digits[count] = '\0';
}

char* WriteUnsigned(char* out, unsigned value) {
  char reversed[10];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = reversed[--count];
  return out;
}

char* WriteZeros(char* out, int count) {
  for (; count > 0; --count) *out++ = '0';
  return out;
}

// Step 2: the display text of a finite form, in plain or scientific form.
int WriteDisplayText(const DecimalForm& form, char mark, char* text) {
  char* out = text;
  if (form.negative) *out++ = '-';
  const char* digits = form.digits;
  const int count = static_cast<int>(std::char_traits<char>::length(digits));
  const int e = form.exponent;
  if (e >= -3 && e <= 0) {
    *out++ = '0';
    if (count != 0) {
      *out++ = mark;
      out = WriteZeros(out, -e);
      out = std::copy(digits, digits + count, out);
    }
  } else if (e >= 1 && e <= 15) {
    const int whole = std::min(e, count);
    out = std::copy(digits, digits + whole, out);
    out = WriteZeros(out, e - whole);
    if (count > e) {
      *out++ = mark;
      out = std::copy(digits + e, digits + count, out);
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = mark;
      out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    const int power = e - 1;
    if (power < 0) *out++ = '-';
    out = WriteUnsigned(out, static_cast<unsigned>(power < 0 ? -power : power));
  }
  return static_cast<int>(out - text);
}

}  // namespace

DecimalForm ToDecimalForm(long double x) {
  DecimalForm form;
  ExtendedBits bits = BitsOf(x);
  if (bits.biasedExponent == kExtendedMaxExponent) {
    const bool infinity = bits.significand == kIntegerBit || (bits.significand & kIntegerBit) == 0;
    form.exponent = infinity ? DecimalForm::kInfinity : DecimalForm::kNaN;
    form.negative = infinity && bits.negative;
    return form;
  }
  if (bits.biasedExponent == 0 || !Normalize(bits)) return form;

  const long double magnitude = ExtendedFromBits(false, bits.biasedExponent, bits.significand);
  int exponent = EstimateDecimalExponent(bits.biasedExponent - kExtendedBias);
  const uint64_t raw = EighteenDigits(magnitude, exponent);
  form.exponent = static_cast<int16_t>(exponent);
  WriteFifteenDigits(raw, form);
  form.negative = bits.negative;
  return form;
}

std::string FormatNumberText(long double x, char mark) {
  const DecimalForm form = ToDecimalForm(x);
  if (form.exponent == DecimalForm::kInfinity) return form.negative ? "-INF" : "INF";
  if (form.exponent == DecimalForm::kNaN) return "NAN";
  char text[64];
  return std::string(text, static_cast<size_t>(WriteDisplayText(form, mark, text)));
}

std::string FormatNumberText(long double x) {
  return FormatNumberText(x, DecimalMark());
}

}  // namespace numeric
