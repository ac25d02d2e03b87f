#include "numeric/format.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "numeric/eight_digits.h"
#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"
#include "numeric/scale.h"

namespace numeric {

namespace {

constexpr uint64_t kTenTo8 = kIntegerPowersOfTen[8];
constexpr uint64_t kTenTo14 = kIntegerPowersOfTen[14];
constexpr uint64_t kTenTo15 = kIntegerPowersOfTen[15];
constexpr uint64_t kTenTo17 = kIntegerPowersOfTen[17];
constexpr uint64_t kTenTo18 = kIntegerPowersOfTen[18];

// An unnormal (integer bit clear, exponent not 0) has the value of its significand all the
// same; shifting it up gives the normal extended value with that value, or tells that it lies
// below the normal range.
bool Normalize(ExtendedFields& fields) {
  if (fields.significand == 0) return false;
  const int shift = std::countl_zero(fields.significand);
  if (shift >= fields.biasedExponent) return false;
  fields.significand <<= shift;
  fields.biasedExponent = static_cast<uint16_t>(fields.biasedExponent - shift);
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

// 10^14 <= kept < 10^15 as characters: the top half (kept / 10^8) gives eight digits whose
// first is always 0 and is dropped, the bottom half eight more. The count goes up to the last
// nonzero digit.
//   123450000000000 -> top 1234500 -> "1234500", bottom 00000000 -> "00000000", count 5
void WriteFifteenDigits(uint64_t kept, DecimalForm& form) {
  const uint64_t top = SplitEightDigits(static_cast<uint32_t>(kept / kTenTo8)) >> 8;
  const uint64_t bottom = SplitEightDigits(static_cast<uint32_t>(kept % kTenTo8));
  form.count = static_cast<uint8_t>(bottom != 0 ? 15 - std::countl_zero(bottom) / 8
                                                : 8 - std::countl_zero(top) / 8);
  StoreEightBytes(form.digits, (top | bottom << 56) | kAsciiZeros);
  StoreEightBytes(form.digits + 8, (bottom >> 8) | (kAsciiZeros >> 8));
}

// The text is written in whole blocks of sixteen characters, past its end, rather than loop or
// branch on the number of digits; a later store overwrites what an earlier one put too far.
void StoreSixteen(char* at, const char* from) {
  std::memcpy(at, from, 16);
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
//   "475000000000000", E = 2: the digits, "475000000000000"; the mark over the third,
//   "47.000000000000"; the digits from the third on after it, "47.5000000000000"; the text is
//   the first count + 1 = 4 characters, "47.5". With E = 5 it is the first 5, "47500".
char* WriteWholeAndFraction(const DecimalForm& form, int e, char mark, char* out) {
  StoreSixteen(out, form.digits);
  out[e] = mark;
  StoreSixteen(out + e + 1, form.digits + e);
  return out + (form.count > e ? form.count + 1 : e);
}

// -3 <= E <= 0: "0", the mark, -E zeros, the digits.
char* WriteBelowOne(const DecimalForm& form, int e, char mark, char* out) {
  std::memcpy(out, "0.000", 5);
  out[1] = mark;
  StoreSixteen(out + 2 - e, form.digits);
  return out + 2 - e + form.count;
}

// E < -3 or E > 15: the first digit; the mark and the others, if any; "E", the power E - 1.
char* WriteScientific(const DecimalForm& form, int e, char mark, char* out) {
  out[0] = form.digits[0];
  out[1] = mark;
  StoreSixteen(out + 2, form.digits + 1);
  out += form.count > 1 ? form.count + 1 : 1;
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

size_t WriteDisplayText(const DecimalForm& form, char mark, char* text) {
  if (form.exponent == DecimalForm::kInfinity)
    return WriteWord(form.negative ? "-INF" : "INF", text);
  if (form.exponent == DecimalForm::kNaN) return WriteWord("NAN", text);
  char* out = text;
  *out = '-';
  out += form.negative;
  const int e = form.exponent;
  if (form.count == 0) {
    *out++ = '0';
  } else if (e >= 1 && e <= 15) {
    out = WriteWholeAndFraction(form, e, mark, out);
  } else if (e >= -3 && e <= 0) {
    out = WriteBelowOne(form, e, mark, out);
  } else {
    out = WriteScientific(form, e, mark, out);
  }
  return static_cast<size_t>(out - text);
}

}  // namespace

template <typename T>
DecimalForm ToDecimalForm(std::type_identity_t<T> x) {
  DecimalForm form;
  ExtendedFields fields = FieldsOf(x);
  if (fields.biasedExponent == kExtendedMaxExponent) {
    const bool infinity =
        fields.significand == kIntegerBit || (fields.significand & kIntegerBit) == 0;
    form.exponent = infinity ? DecimalForm::kInfinity : DecimalForm::kNaN;
    form.negative = infinity && fields.negative;
    return form;
  }
  if (fields.biasedExponent == 0) return form;
  T magnitude = Abs(x);
  if ((fields.significand & kIntegerBit) == 0) {
    if (!Normalize(fields)) return form;
    magnitude = ExtendedFromFields<T>(false, fields.biasedExponent, fields.significand);
  }

  int exponent = EstimateDecimalExponent(fields.biasedExponent - kExtendedBias);
  const uint64_t raw = EighteenDigits(magnitude, exponent);
  const uint64_t kept = RoundToFifteenDigits(raw, exponent);
  form.exponent = static_cast<int16_t>(exponent);
  form.negative = fields.negative;
  WriteFifteenDigits(kept, form);
  return form;
}

template <typename T>
size_t FormatNumberText(std::type_identity_t<T> x, char mark, char (&text)[kDisplayBufferSize]) {
  return WriteDisplayText(ToDecimalForm<T>(x), mark, text);
}

template <typename T>
std::string FormatNumberText(std::type_identity_t<T> x, char mark) {
  char text[kDisplayBufferSize];
  return std::string(text, FormatNumberText<T>(x, mark, text));
}

// The portable type always, for tests and benchmarks beside the x87's where that is the build's.
template DecimalForm ToDecimalForm<SoftExtended>(SoftExtended);
template size_t FormatNumberText<SoftExtended>(SoftExtended, char, char (&)[kDisplayBufferSize]);
template std::string FormatNumberText<SoftExtended>(SoftExtended, char);
#if !YINGLI_PORTABLE_EXTENDED
template DecimalForm ToDecimalForm<long double>(long double);
template size_t FormatNumberText<long double>(long double, char, char (&)[kDisplayBufferSize]);
template std::string FormatNumberText<long double>(long double, char);
#endif

}  // namespace numeric
