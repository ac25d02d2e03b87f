#include "numeric/parse.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numeric/decimal_mark.h"
#include "numeric/errors.h"
#include "numeric/scale.h"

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

// acc = acc * 10 + digit, each operation rounded to extended. While acc * 10 + 9 still fits in
// 64 bits every step is exact, so an integer gives the same bits without waiting on the x87
// latency of one digit before the next, and eight digits at a time give the same integer.
class DigitAccumulator {
 public:
  bool IsExact() const { return isExact_; }
  bool HasRoomForEightDigits() const { return exact_ <= kEightDigitLimit; }
  void PushEightDigits(uint32_t eightDigits) { exact_ = exact_ * 100000000 + eightDigits; }

  void Push(unsigned digit) {
    if (isExact_) {
      if (exact_ <= kExactLimit) {
        exact_ = exact_ * 10 + digit;
        return;
      }
      rounded_ = static_cast<long double>(exact_);
      isExact_ = false;
    }
    rounded_ = rounded_ * 10.0L;
    rounded_ = rounded_ + static_cast<long double>(digit);
  }

  long double Value() const { return isExact_ ? static_cast<long double>(exact_) : rounded_; }

 private:
  static constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  static constexpr uint64_t kExactLimit = (kMax - 9) / 10;
  static constexpr uint64_t kEightDigitLimit = (kMax - 99999999) / 100000000;
  uint64_t exact_ = 0;
  long double rounded_ = 0.0L;
  bool isExact_ = true;
};

// Eight ASCII digits in one 64-bit word, first digit in the lowest byte.
uint64_t LoadEightBytes(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

bool AreEightDigits(uint64_t word) {
  return ((word & 0xF0F0F0F0F0F0F0F0) |
          (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) == 0x3333333333333333;
}

uint32_t EightDigitsValue(uint64_t word) {
  word -= 0x3030303030303030;
  word = (word * 10) + (word >> 8);
  word = (((word & 0x000000FF000000FF) * 0x000F424000000064) +
          (((word >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >>
         32;
  return static_cast<uint32_t>(word);
}

const char* ReadDigits(const char* at, const char* end, DigitAccumulator& acc, int64_t& count) {
  const char* start = at;
  if (acc.IsExact()) {
    while (end - at >= 8 && acc.HasRoomForEightDigits() && AreEightDigits(LoadEightBytes(at))) {
      acc.PushEightDigits(EightDigitsValue(LoadEightBytes(at)));
      at += 8;
    }
  }
  for (; at != end && IsDigit(*at); ++at) acc.Push(DigitValue(*at));
  count = at - start;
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

}  // namespace

bool TryParseNumberText(std::string_view text, char mark, long double& value) noexcept {
  const char* at = text.data();
  const char* nul = static_cast<const char*>(std::memchr(at, '\0', text.size()));
  const char* const end = nul ? nul : at + text.size();

  at = SkipBlanks(at, end);
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';

  DigitAccumulator acc;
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

  const long double mantissa = acc.Value();
  if (std::isinf(mantissa)) return false;
  // Below -5120 every power gives zero alike, so a longer fraction cannot change the result.
  const int64_t power = static_cast<int64_t>(exponent) - fractionDigits;
  const int p = power < -5120 ? -5120 : static_cast<int>(power);
  long double result = ScaleByPowerOfTen(mantissa, p);
  if (std::isinf(result)) return false;
  value = negative ? -result : result;
  return true;
}

long double ParseNumberText(std::string_view text, char mark) {
  long double value;
  if (!TryParseNumberText(text, mark, value)) throw EConvertError(text);
  return value;
}

long double ParseNumberText(std::string_view text) {
  return ParseNumberText(text, DecimalMark());
}

}  // namespace numeric
