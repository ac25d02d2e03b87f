#include "numeric/format.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "numeric/decimal_mark.h"
#include "numeric/eight_digits.h"
#include "numeric/extended.h"
#include "numeric/scale.h"

namespace numeric {

namespace {

// Fifteen digit characters with room to shift them by whole bytes in a register.
using DigitChars = unsigned __int128;

constexpr uint64_t kTenTo8 = 100000000;
constexpr uint64_t kTenTo14 = 100000000000000;
constexpr uint64_t kTenTo15 = 1000000000000000;
constexpr uint64_t kTenTo17 = 100000000000000000;
constexpr uint64_t kTenTo18 = 1000000000000000000;

// An unnormal (integer bit clear, exponent not 0) has the value of its significand all the
// same; shifting it up gives the normal extended value with that value, or tells that it lies
// below the normal range.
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

#if !YINGLI_PORTABLE_EXTENDED
// fistp rounds in the current mode, as llrint does (ties to even in the caller's round to
// nearest), without a call into the library.
int64_t RoundToNearestInteger(long double y) {
  int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(y) : "st");
  return n;
}

// Rounds to an integer, ties to even. A value of 2^63 or more is an integer already.
uint64_t RoundToInteger(long double y) {
  if (y >= 0x1p63L) return static_cast<uint64_t>(y);
  return static_cast<uint64_t>(RoundToNearestInteger(y));
}
#endif

uint64_t RoundToInteger(SoftExtended y) {
  return y.RoundToUnsigned();
}

// The 18 raw digits of `magnitude` as an integer in [10^17, 10^18), correcting the estimate of
// `exponent` in either direction.
template <typename T>
uint64_t EighteenDigits(T magnitude, int& exponent) {
  for (;;) {
    uint64_t n = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    if (n >= kTenTo18) {
      n = RoundToInteger(static_cast<T>(n) / T(10));
      ++exponent;
    }
    if (n >= kTenTo17) return n;
    --exponent;
  }
}

// The 18 raw digits rounded to 15 by the 16th digit alone. A carry out of the first digit
// leaves "1" and the exponent one up.
uint64_t RoundToFifteenDigits(uint64_t raw, int& exponent) {
  uint64_t kept = raw / 1000;
  kept += (raw / 100) % 10 >= 5;
  if (kept == kTenTo15) {
    kept = kTenTo14;
    ++exponent;
  }
  return kept;
}

// The fifteen digits as characters, first digit in the lowest byte, trailing zeros included:
// a plain text fills its integer part up with them.
struct RoundedDigits {
  DigitChars chars = 0;
  int count = 0;  // without the trailing zeros; 0 for zero
};

// 10^14 <= kept < 10^15: the top half gives eight digits whose first is always 0, the bottom
// half eight more. The count goes up to the last nonzero digit.
// Each extended type's formatting takes its own inlined copy of this and of WriteDisplayText:
// one shared out-of-line copy costs the x87's formatting a fifth of its speed.
[[gnu::always_inline]] inline RoundedDigits FifteenDigits(uint64_t kept) {
  const uint64_t top = EightDigitValues(static_cast<uint32_t>(kept / kTenTo8)) >> 8;
  const uint64_t bottom = EightDigitValues(static_cast<uint32_t>(kept % kTenTo8));
  const int count = bottom != 0 ? 15 - std::countl_zero(bottom) / 8 : 8 - std::countl_zero(top) / 8;
  const DigitChars values = top | (DigitChars{bottom} << 56);
  const DigitChars asciiZeros = kAsciiZeros | (DigitChars{kAsciiZeros >> 8} << 64);
  return {values | asciiZeros, count};
}

// The decimal form, as the text is written from it: the digits as characters.
struct Decimal {
  int exponent = 0;  // or DecimalForm's codes of infinity and NaN
  bool negative = false;
  RoundedDigits digits;
};

template <typename T>
Decimal ToDecimal(T x) {
  Decimal decimal;
  ExtendedBits bits = BitsOf(x);
  if (bits.biasedExponent == kExtendedMaxExponent) {
    const bool infinity = bits.significand == kIntegerBit || (bits.significand & kIntegerBit) == 0;
    decimal.exponent = infinity ? DecimalForm::kInfinity : DecimalForm::kNaN;
    decimal.negative = infinity && bits.negative;
    return decimal;
  }
  if (bits.biasedExponent == 0) return decimal;
  T magnitude = Abs(x);
  if ((bits.significand & kIntegerBit) == 0) {
    if (!Normalize(bits)) return decimal;
    magnitude = ExtendedFromBits<T>(false, bits.biasedExponent, bits.significand);
  }

  int exponent = EstimateDecimalExponent(bits.biasedExponent - kExtendedBias);
  const uint64_t raw = EighteenDigits(magnitude, exponent);
  const uint64_t kept = RoundToFifteenDigits(raw, exponent);
  decimal.exponent = exponent;
  decimal.digits = FifteenDigits(kept);
  decimal.negative = bits.negative;
  return decimal;
}

// The text is written in whole blocks of sixteen characters, past its end, rather than loop or
// branch on the number of digits; a later store overwrites what an earlier one put too far.
void StoreSixteen(char* at, DigitChars chars) {
  std::memcpy(at, &chars, 16);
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

// 1 <= E <= 15: the first E digits, zeros up to E places among them; then the mark and the
// remaining digits, if any.
char* WriteWholeAndFraction(const RoundedDigits& digits, int e, char mark, char* out) {
  StoreSixteen(out, digits.chars);
  out[e] = mark;
  StoreSixteen(out + e + 1, digits.chars >> (8 * e));
  return out + (digits.count > e ? digits.count + 1 : e);
}

// -3 <= E <= 0: "0", the mark, -E zeros, the digits.
char* WriteBelowOne(const RoundedDigits& digits, int e, char mark, char* out) {
  std::memcpy(out, "0.000", 5);
  out[1] = mark;
  StoreSixteen(out + 2 - e, digits.chars);
  return out + 2 - e + digits.count;
}

// E < -3 or E > 15: the first digit; the mark and the others, if any; "E", the power E - 1.
char* WriteScientific(const RoundedDigits& digits, int e, char mark, char* out) {
  out[0] = static_cast<char>(digits.chars);
  out[1] = mark;
  StoreSixteen(out + 2, digits.chars >> 8);
  out += digits.count > 1 ? digits.count + 1 : 1;
  *out++ = 'E';
  const int power = e - 1;
  if (power < 0) *out++ = '-';
  return WriteUnsigned(out, static_cast<unsigned>(power < 0 ? -power : power));
}

size_t WriteWord(const char* word, char* text) {
  const size_t length = std::strlen(word);
  std::memcpy(text, word, length);
  return length;
}

[[gnu::always_inline]] inline size_t WriteDisplayText(const Decimal& decimal, char mark,
                                                      char* text) {
  if (decimal.exponent == DecimalForm::kInfinity)
    return WriteWord(decimal.negative ? "-INF" : "INF", text);
  if (decimal.exponent == DecimalForm::kNaN) return WriteWord("NAN", text);
  char* out = text;
  *out = '-';
  out += decimal.negative;
  const int e = decimal.exponent;
  if (decimal.digits.count == 0) {
    *out++ = '0';
  } else if (e >= 1 && e <= 15) {
    out = WriteWholeAndFraction(decimal.digits, e, mark, out);
  } else if (e >= -3 && e <= 0) {
    out = WriteBelowOne(decimal.digits, e, mark, out);
  } else {
    out = WriteScientific(decimal.digits, e, mark, out);
  }
  return static_cast<size_t>(out - text);
}

DecimalForm FormOf(const Decimal& decimal) {
  DecimalForm form;
  form.exponent = static_cast<int16_t>(decimal.exponent);
  form.negative = decimal.negative;
  const DigitChars chars = decimal.digits.chars;
  std::memcpy(form.digits, &chars, static_cast<size_t>(decimal.digits.count));
  return form;
}

}  // namespace

#if !YINGLI_PORTABLE_EXTENDED
DecimalForm ToDecimalForm(long double x) {
  return FormOf(ToDecimal(x));
}
size_t FormatNumberText(long double x, char mark, char (&text)[kDisplayBufferSize]) {
  return WriteDisplayText(ToDecimal(x), mark, text);
}
std::string FormatNumberText(long double x, char mark) {
  char text[kDisplayBufferSize];
  return std::string(text, FormatNumberText(x, mark, text));
}
#endif

DecimalForm ToDecimalForm(SoftExtended x) {
  return FormOf(ToDecimal(x));
}
size_t FormatNumberText(SoftExtended x, char mark, char (&text)[kDisplayBufferSize]) {
  return WriteDisplayText(ToDecimal(x), mark, text);
}
std::string FormatNumberText(SoftExtended x, char mark) {
  char text[kDisplayBufferSize];
  return std::string(text, FormatNumberText(x, mark, text));
}

std::string FormatNumberText(Extended x) {
  return FormatNumberText(x, DecimalMark());
}

}  // namespace numeric
