#include "numeric/parse.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "numeric/decimal_mark.h"
#include "numeric/eight_digits.h"
#include "numeric/errors.h"
#include "numeric/powers_of_ten.h"
#include "numeric/scale.h"

// The x87 type's short texts are read in SSE2 registers, which every x86-64 machine has and an
// i386 one need not; elsewhere every text takes the general reading, to the same bits.
#if !YINGLI_PORTABLE_EXTENDED && defined(__x86_64__)
#define YINGLI_SHORT_TEXT_READER 1
#include "numeric/short_text.h"
#else
#define YINGLI_SHORT_TEXT_READER 0
#endif

namespace numeric {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
unsigned DigitValue(char c) {
  return static_cast<unsigned>(c - '0');
}

const char* SkipBlanks(const char* at, const char* end) {
  while (at != end && *at == ' ') ++at;
  return at;
}

// The exponent digits, read until the value reaches 500: a longer exponent leaves a digit
// behind, which makes the text invalid.
const char* ReadExponent(const char* at, const char* end, int& exponent) {
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  int value = 0;
  while (at != end && IsDigit(*at)) {
    value = value * 10 + static_cast<int>(DigitValue(*at++));
    if (value >= 500) break;
  }
  exponent = negative ? -value : value;
  return at;
}

// Texts of any length.

// acc = acc * 10 + digit, each operation rounded to extended. While acc * 10 + 9 still fits in
// 64 bits every step is exact, so an integer gives the same bits without waiting on the x87
// latency of one digit before the next, and eight digits at a time give the same integer.
template <typename T>
class DigitAccumulator {
 public:
  bool IsExact() const { return isExact_; }
  bool HasRoomForEightDigits() const { return exact_ <= kEightDigitLimit; }
  void PushEightDigits(uint64_t eightDigits) { exact_ = exact_ * kTenTo8 + eightDigits; }

  void Push(unsigned digit) {
    if (isExact_) {
      if (exact_ <= kExactLimit) {
        exact_ = exact_ * 10 + digit;
        return;
      }
      rounded_ = static_cast<T>(exact_);
      isExact_ = false;
    }
    rounded_ = rounded_ * T(10);
    rounded_ = rounded_ + static_cast<T>(digit);
  }

  T Value() const { return isExact_ ? static_cast<T>(exact_) : rounded_; }

 private:
  static constexpr uint64_t kTenTo8 = kIntegerPowersOfTen[8];
  static constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  static constexpr uint64_t kExactLimit = (kMax - 9) / 10;
  static constexpr uint64_t kEightDigitLimit = (kMax - (kTenTo8 - 1)) / kTenTo8;
  uint64_t exact_ = 0;
  T rounded_ = T(0);
  bool isExact_ = true;
};

template <typename T>
const char* ReadDigits(const char* at, const char* end, DigitAccumulator<T>& acc, int64_t& count) {
  const char* start = at;
  if (acc.IsExact()) {
    while (end - at >= 8 && acc.HasRoomForEightDigits() &&
           LeadingDigitCount(LoadEightBytes(at)) == 8) {
      acc.PushEightDigits(LeadingDigitsValue(LoadEightBytes(at), 8));
      at += 8;
    }
  }
  for (; at != end && IsDigit(*at); ++at) acc.Push(DigitValue(*at));
  count = at - start;
  return at;
}

template <typename T>
bool TryParseAnyText(std::string_view text, char mark, T& value) {
  const char* at = text.data();
  const char* nul = static_cast<const char*>(std::memchr(at, '\0', text.size()));
  const char* const end = nul ? nul : at + text.size();

  at = SkipBlanks(at, end);
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';

  DigitAccumulator<T> acc;
  int64_t integerDigits = 0;
  int64_t fractionDigits = 0;
  at = ReadDigits(at, end, acc, integerDigits);
  bool sawMark = false;
  if (at != end && *at == mark) {
    sawMark = true;
    at = ReadDigits(at + 1, end, acc, fractionDigits);
  }
  if (integerDigits == 0 && !sawMark) return false;

  int exponent = 0;
  if (at != end && (*at == 'E' || *at == 'e')) at = ReadExponent(at + 1, end, exponent);
  at = SkipBlanks(at, end);
  if (at != end) return false;

  const T mantissa = acc.Value();
  if (IsInfinity(mantissa)) return false;
  // Below -5120 every power gives zero alike, so a longer fraction cannot change the result.
  const int64_t power = static_cast<int64_t>(exponent) - fractionDigits;
  const int p = power < -5120 ? -5120 : static_cast<int>(power);
  const T result = ScaleByPowerOfTen(mantissa, p);
  if (IsInfinity(result)) return false;
  value = negative ? -result : result;
  return true;
}

#if YINGLI_SHORT_TEXT_READER

// Texts of up to 16 bytes, the common case, read the same way without a loop. The digit runs'
// lengths vary from one text to the next, and a branch on them would often be mispredicted.
// At most 16 digits fit, so the integer is exact.

constexpr int kExactPowers = 27;  // 10^0 to 10^27 are exact in the table of small powers

// How many bytes from `at` on are in `mask`.
unsigned RunLength(uint64_t mask, unsigned at) {
  return static_cast<unsigned>(std::countr_one(mask >> at));
}

// The whole digits moved up one byte, over the mark when there is one, and the fraction digits
// where they stand: sixteen digits with no mark among them, zeros past the end, which read as
// one integer are the number that the text spells times 10^(15 - markAt). This takes no shift
// by a varying amount.
//   "12.5", markAt 2:  bytes  1 2 . 5 0 0 ...  ->  0 1 2 5 0 0 0 0 0 0 0 0 0 0 0 0
//   read as 0125000000000000 = 125 * 10^12 = 12.5 * 10^(15 - 2)
__m128i JoinedDigits(__m128i bytes, unsigned markAt) {
  const __m128i values =
      _mm_and_si128(_mm_and_si128(bytes, DigitBytes(bytes)), _mm_set1_epi8(0x0F));
  const __m128i beforeMark = BytesBefore(markAt);
  return _mm_or_si128(_mm_slli_si128(_mm_and_si128(values, beforeMark), 1),
                      _mm_andnot_si128(beforeMark, values));
}

// The value of sixteen digits, the first in the lowest byte.
uint64_t SixteenDigitsValue(__m128i digits) {
  const uint64_t first = static_cast<uint64_t>(_mm_cvtsi128_si64(digits));
  const uint64_t second =
      static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(digits, digits)));
  return JoinEightDigits(first) * kIntegerPowersOfTen[8] + JoinEightDigits(second);
}

enum class ShortReading { kNumber, kNotANumber, kUndecided };

// A zero mark would match the zeros past the end, and a leading blank is rare: both take the
// general reading.
ShortReading TryParseShortText(std::string_view text, char mark, long double& value) {
  const ShortTextWords words = LoadShortText(text);
  const unsigned first = words.first & 0xFF;
  if (first == ' ') return ShortReading::kUndecided;
  const __m128i bytes = ToVector(words);
  const uint64_t digits = ByteMask(DigitBytes(bytes));

  const bool sign = first == '-' || first == '+';
  const unsigned wholeCount = RunLength(digits, sign);
  const unsigned markAt = sign + wholeCount;
  const bool sawMark = (BytesEqualTo(bytes, mark) >> markAt) & 1;
  const unsigned fractionAt = markAt + sawMark;
  // Without a mark the byte there is no digit either, so the fraction comes out empty.
  const unsigned fractionCount = RunLength(digits, fractionAt);
  const unsigned digitsEnd = fractionAt + fractionCount;
  if (wholeCount == 0 && !sawMark) return ShortReading::kNotANumber;
  // Sixteen whole digits leave no byte to move up into.
  if (markAt == kShortTextLength) return ShortReading::kUndecided;
  const __m128i joined = JoinedDigits(bytes, markAt);

  // The joined digits are the mantissa times 10^(15 - markAt - fractionCount). Scaling them by
  // 10^(exponent - (15 - markAt)) gives the same exact product or quotient as scaling the
  // mantissa by 10^p, p = exponent - fractionCount. While both powers lie within 10^±27 they are
  // exact, and each way is one rounded operation on exact operands: the results are equal.
  long double result;
  if (digitsEnd == text.size()) {
    // No exponent: p = -fractionCount, and the division by 10^(15 - markAt) alone remains.
    result = ScaleDownBySmallPowerOfTen(static_cast<long double>(SixteenDigitsValue(joined)),
                                        15 - markAt);
  } else {
    const char* at = text.data() + digitsEnd;
    const char* const end = text.data() + text.size();
    int exponent = 0;
    if (*at == 'E' || *at == 'e') at = ReadExponent(at + 1, end, exponent);
    at = SkipBlanks(at, end);
    if (at != end && *at != '\0') return ShortReading::kNotANumber;
    // The exponent's own digits are not the mantissa's.
    const unsigned joinedEnd = markAt + 1 + fractionCount;
    const uint64_t joinedValue = SixteenDigitsValue(_mm_and_si128(joined, BytesBefore(joinedEnd)));
    const int p = exponent - static_cast<int>(fractionCount);
    const int joinedPower = exponent - static_cast<int>(15 - markAt);
    if (std::abs(p) <= kExactPowers && std::abs(joinedPower) <= kExactPowers) {
      // One of the two powers is 10^0 = 1, an operation that changes nothing: no branch on
      // whether to multiply or divide.
      result = static_cast<long double>(joinedValue) * kSmallPowersOfTen[std::max(joinedPower, 0)] /
               kSmallPowersOfTen[std::max(-joinedPower, 0)];
    } else {
      const uint64_t mantissa = joinedValue / kIntegerPowersOfTen[16 - joinedEnd];
      result = ScaleByPowerOfTen(static_cast<long double>(mantissa), p);
      if (IsInfinity(result)) return ShortReading::kNotANumber;
    }
  }
  value = first == '-' ? -result : result;
  return ShortReading::kNumber;
}

#endif

}  // namespace

template <typename T>
bool TryParseNumberText(std::string_view text, char mark, T& value) noexcept {
#if YINGLI_SHORT_TEXT_READER
  if constexpr (std::is_same_v<T, long double>) {
    if (text.size() <= kShortTextLength && mark != '\0') {
      const ShortReading reading = TryParseShortText(text, mark, value);
      if (reading != ShortReading::kUndecided) return reading == ShortReading::kNumber;
    }
  }
#endif
  return TryParseAnyText(text, mark, value);
}

template bool TryParseNumberText<SoftExtended>(std::string_view, char, SoftExtended&) noexcept;
#if !YINGLI_PORTABLE_EXTENDED
template bool TryParseNumberText<long double>(std::string_view, char, long double&) noexcept;
#endif

Extended ParseNumberText(std::string_view text, char mark) {
  Extended value;
  if (!TryParseNumberText(text, mark, value)) throw EConvertError(text);
  return value;
}

}  // namespace numeric
