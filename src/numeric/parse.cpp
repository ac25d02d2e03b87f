#include "numeric/parse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numeric/decimal_mark.h"
#include "numeric/eight_digits.h"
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
class DigitAccumulator {
 public:
  bool IsExact() const { return isExact_; }
  bool HasRoomForEightDigits() const { return exact_ <= kEightDigitLimit; }
  void PushEightDigits(uint64_t eightDigits) { exact_ = exact_ * 100000000 + eightDigits; }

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

const char* ReadDigits(const char* at, const char* end, DigitAccumulator& acc, int64_t& count) {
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

bool TryParseAnyText(std::string_view text, char mark, long double& value) {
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

// Short texts with at most 19 digits, the common case, read the same way with few branches: a
// digit run's length depends on the data, and a branch on it would often be mispredicted.

constexpr size_t kShortTextLength = 32;
constexpr unsigned kExactDigits = 19;  // below 10^19 < 2^64 the integer is exact

constexpr uint64_t kPowersOfTen[kExactDigits + 1] = {1,
                                                     10,
                                                     100,
                                                     1000,
                                                     10000,
                                                     100000,
                                                     1000000,
                                                     10000000,
                                                     100000000,
                                                     1000000000,
                                                     10000000000,
                                                     100000000000,
                                                     1000000000000,
                                                     10000000000000,
                                                     100000000000000,
                                                     1000000000000000,
                                                     10000000000000000,
                                                     100000000000000000,
                                                     1000000000000000000,
                                                     10000000000000000000u};

uint64_t ShiftDownBytes(uint64_t word, size_t bytes) {  // bytes <= 8; one shift by 64 is undefined
  return (word >> (4 * bytes)) >> (4 * bytes);
}

uint32_t LoadFourBytes(const char* at) {
  uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// The eight bytes of a text from any position up to its end, zeros past the end, loaded from the
// text itself and never from beyond it: an 8-byte load ending at the text's end is shifted down,
// and a text under 8 bytes is held whole in one word. No branch depends on the length.
class TextWords {
 public:
  explicit TextWords(std::string_view text) {
    static constexpr char kZeros[8] = {};
    const size_t size = text.size();
    const bool atLeastEight = size >= 8;
    base_ = atLeastEight ? text.data() : kZeros;
    lastLoad_ = atLeastEight ? size - 8 : 0;
    // Under 8 bytes: two overlapping 4-byte loads from 4 bytes on, three single bytes below.
    const bool atLeastFour = size >= 4;
    const char* four = atLeastFour ? text.data() : kZeros;
    const size_t fourEnd = atLeastFour ? size : 4;
    const uint64_t fromFours = LoadFourBytes(four) | (uint64_t{LoadFourBytes(four + fourEnd - 4)}
                                                      << (8 * (fourEnd - 4) % 64));
    const char* one = size != 0 ? text.data() : kZeros;
    const size_t oneEnd = size == 0 ? 1 : size < 3 ? size : 3;
    const uint64_t fromOnes =
        uint64_t{static_cast<unsigned char>(one[0])} |
        uint64_t{static_cast<unsigned char>(one[oneEnd / 2])} << (8 * (oneEnd / 2)) |
        uint64_t{static_cast<unsigned char>(one[oneEnd - 1])} << (8 * (oneEnd - 1));
    small_ = atLeastEight ? 0 : atLeastFour ? fromFours : size != 0 ? fromOnes : 0;
  }

  uint64_t At(size_t at) const {
    const size_t load = std::min(at, lastLoad_);
    return ShiftDownBytes(LoadEightBytes(base_ + load), std::min<size_t>(at - load, 8)) |
           ShiftDownBytes(small_, std::min<size_t>(at, 8));
  }

 private:
  const char* base_;
  size_t lastLoad_;
  uint64_t small_;
};

struct DigitRun {
  uint64_t value;
  unsigned count;     // 16 when more digits may follow
  unsigned nextByte;  // the byte after the digits, 0 at the end
};

// Up to sixteen digits from two words, whatever their number.
DigitRun ReadDigitRun(const TextWords& words, size_t at) {
  const uint64_t first = words.At(at);
  const uint64_t second = words.At(at + 8);
  const unsigned firstCount = LeadingDigitCount(first);
  const unsigned secondCount = LeadingDigitCount(second) * (firstCount / 8);
  const uint64_t rest =
      firstCount == 8 ? ShiftDownBytes(second, secondCount) : ShiftDownBytes(first, firstCount);
  return {LeadingDigitsValue(first, firstCount) * kPowersOfTen[secondCount] +
              LeadingDigitsValue(second, secondCount),
          firstCount + secondCount, static_cast<unsigned>(rest & 0xFF)};
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

enum class ShortReading { kNumber, kNotANumber, kTooManyDigits };

// A zero mark would match the zeros past the end: such a mark takes the general reading.
ShortReading TryParseShortText(std::string_view text, char mark, long double& value) {
  const TextWords words(text);
  size_t at = SkipBlanks(text, 0);
  const unsigned firstByte = static_cast<unsigned>(words.At(at) & 0xFF);
  const bool negative = firstByte == '-';
  at += firstByte == '-' || firstByte == '+';

  const DigitRun whole = ReadDigitRun(words, at);
  // Without a mark the byte after the whole digits is no digit either: the fraction is empty.
  const bool sawMark = whole.nextByte == static_cast<unsigned char>(mark);
  at += whole.count + sawMark;
  const DigitRun fraction = ReadDigitRun(words, at);
  at += fraction.count;
  if (whole.count == 16 || fraction.count == 16 || whole.count + fraction.count > kExactDigits)
    return ShortReading::kTooManyDigits;
  if (whole.count == 0 && !sawMark) return ShortReading::kNotANumber;
  const uint64_t mantissa = whole.value * kPowersOfTen[fraction.count] + fraction.value;

  // The text ends right after the digits, at its end or at a zero byte: the power is 10^-count
  // alone, and dividing by 10^0 = 1 changes nothing, so no branch is needed for it.
  long double result;
  if (fraction.nextByte == 0) {
    result = ScaleDownBySmallPowerOfTen(static_cast<long double>(mantissa), fraction.count);
  } else {
    int exponent = 0;
    if (fraction.nextByte == 'E' || fraction.nextByte == 'e') {
      at = static_cast<size_t>(
          ReadExponent(text.data() + at + 1, text.data() + text.size(), exponent) - text.data());
    }
    at = SkipBlanks(text, at);
    if (at != text.size() && text[at] != '\0') return ShortReading::kNotANumber;
    const int p = exponent - static_cast<int>(fraction.count);
    result = ScaleByPowerOfTen(static_cast<long double>(mantissa), p);
    if (std::isinf(result)) return ShortReading::kNotANumber;
  }
  value = negative ? -result : result;
  return ShortReading::kNumber;
}

}  // namespace

bool TryParseNumberText(std::string_view text, char mark, long double& value) noexcept {
  if (text.size() <= kShortTextLength && mark != '\0') {
    const ShortReading reading = TryParseShortText(text, mark, value);
    if (reading != ShortReading::kTooManyDigits) return reading == ShortReading::kNumber;
  }
  return TryParseAnyText(text, mark, value);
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
