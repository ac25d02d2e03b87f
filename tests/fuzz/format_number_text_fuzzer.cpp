// FormatNumberText on any 10-byte extended bit pattern (little-endian, as in memory), including
// the encodings the x87 unit itself never produces: unnormals, pseudo-denormals, pseudo-NaNs and
// pseudo-infinities. An 11th byte, when present, picks the mark ("." or ","). With the x87 type,
// the portable type must give the same text.
//
// The expected text is built from glibc's digits: printf rounds a long double correctly, which
// gives the display text everywhere except within a hair of a half-way point of the 15th digit,
// where the rounding to 18 digits first decides.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"

namespace {

using fuzzing::Describe;
using numeric::kExtendedMaxExponent;
using numeric::kIntegerBit;

// The display text of a normal extended value from its correctly rounded 15 digits.
std::string ExpectedText(long double x, char mark) {
  char rounded[48];
  std::snprintf(rounded, sizeof rounded, "%.14Le", std::fabs(x));  // "d.ddddddddddddddde+X"
  std::string digits = std::string(1, rounded[0]) + std::string(rounded + 2, 14);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int e = std::atoi(std::strchr(rounded, 'e') + 1) + 1;  // magnitude 0.ddd * 10^e
  const int count = static_cast<int>(digits.size());

  std::string text = std::signbit(x) ? "-" : "";
  if (e >= -3 && e <= 0) {
    text += "0";
    text += mark;
    text += std::string(static_cast<size_t>(-e), '0') + digits;
  } else if (e >= 1 && e <= 15) {
    text += digits.substr(0, static_cast<size_t>(e));
    if (count < e) text += std::string(static_cast<size_t>(e - count), '0');
    if (count > e) text += mark + digits.substr(static_cast<size_t>(e));
  } else {
    text += digits.substr(0, 1);
    if (count > 1) text += mark + digits.substr(1);
    text.append("E").append(std::to_string(e - 1));
  }
  return text;
}

// Whether the digits after the 15th lie within 0.005 units of the 15th digit of one half. The
// 18-digit rounding is off by at most about one unit of the 18th digit, so beyond that margin
// both roundings agree.
bool NearHalfWay(long double x) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.24Le", std::fabs(x));
  const int beyond = std::atoi(std::string(digits + 16, 5).c_str());  // digits 16 to 20
  return beyond >= 49500 && beyond <= 50500;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  const char mark = size > 10 ? fuzzing::MarkFromByte(data[10]) : '.';
  uint64_t significand;
  std::memcpy(&significand, data, 8);
  const uint16_t top = static_cast<uint16_t>(data[8] | data[9] << 8);
  const bool negative = (top & 0x8000) != 0;
  const uint16_t exponent = static_cast<uint16_t>(top & 0x7FFF);
  const long double x = numeric::ExtendedFromFields<long double>(negative, exponent, significand);
  const std::string origin = Describe(x) + " with mark '" + mark + "'";

  const std::string text = numeric::FormatNumberText(x, mark);
  fuzzing::CheckDisplayText(text, mark, origin);
  fuzzing::CheckPortableText(x, mark, text, origin);

  // What the value is: a pseudo-infinity (integer bit clear) counts as an infinity, and an
  // unnormal has the value of its significand, shown as "0" when that lies below the normal
  // range. Exponent 0 (zero, subnormals and pseudo-denormals) shows as "0".
  if (exponent == kExtendedMaxExponent) {
    const bool infinity = significand == kIntegerBit || (significand & kIntegerBit) == 0;
    const char* expected = !infinity ? "NAN" : negative ? "-INF" : "INF";
    FUZZ_REQUIRE(text == expected, "\"" + text + "\" from " + origin);
    return 0;
  }
  const int shift = std::countl_zero(significand);
  if (exponent == 0 || significand == 0 || shift >= exponent) {
    FUZZ_REQUIRE(text == "0", "\"" + text + "\" from " + origin);
    return 0;
  }
  const long double value = numeric::ExtendedFromFields<long double>(
      negative, static_cast<uint16_t>(exponent - shift), significand << shift);
  if (NearHalfWay(value)) return 0;
  const std::string expected = ExpectedText(value, mark);
  FUZZ_REQUIRE(text == expected,
               "\"" + text + "\" from " + origin + ", the value rounded is \"" + expected + "\"");
  return 0;
}
