// ParseNumberText on any bytes. The first byte picks the mark ("." or ","), the rest is the
// field text. The text is read a second time by the plain reader below, which says whether it
// is a number and which decimal number it spells; glibc's strtold gives the nearest extended
// value to compare with. With the x87 type, the portable type must read it to the same bits.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace {

using fuzzing::Describe;
using fuzzing::SameBits;

// The number a text spells: (-1)^negative * digits * 10^power.
struct Spelled {
  bool isNumber = false;
  bool negative = false;
  std::string digits;  // integer and fraction digits together, without leading zeros
  int64_t power = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The syntax in one pass over the text up to its first zero byte: spaces, a sign, digits with
// at most one mark (at least one digit or the mark), "E" or "e" with a sign and digits whose
// value is below 5000, spaces, and nothing else.
Spelled Spell(std::string_view text, char mark) {
  Spelled s;
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  size_t i = 0;
  const auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ') ++i;
  if (at(i) == '+' || at(i) == '-') s.negative = text[i++] == '-';
  bool consumed = false;
  int64_t fractionDigits = 0;
  bool inFraction = false;
  for (;; ++i) {
    const char c = at(i);
    if (IsDigit(c)) {
      if (!s.digits.empty() || c != '0') s.digits += c;
      if (inFraction) ++fractionDigits;
      consumed = true;
    } else if (c == mark && !inFraction) {
      inFraction = true;
      consumed = true;
    } else {
      break;
    }
  }
  if (!consumed) return s;
  int64_t exponent = 0;
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool negativeExponent = false;
    if (at(i) == '+' || at(i) == '-') negativeExponent = text[i++] == '-';
    std::string exponentDigits;
    for (; IsDigit(at(i)); ++i)
      if (!exponentDigits.empty() || at(i) != '0') exponentDigits += at(i);
    if (exponentDigits.size() > 4) return s;
    exponent = exponentDigits.empty() ? 0 : std::stoll(exponentDigits);
    if (exponent >= 5000) return s;
    if (negativeExponent) exponent = -exponent;
  }
  while (at(i) == ' ') ++i;
  if (i != text.size()) return s;
  s.isNumber = true;
  s.power = exponent - fractionDigits;
  return s;
}

// Digits below 2^64 and a power of ten within 10^-27..10^27: one correctly rounded operation
// on exact operands.
bool IsExactCase(const Spelled& s) {
  if (s.power < -27 || s.power > 27 || s.digits.size() > 20) return false;
  uint64_t value = 0;
  for (char c : s.digits) {
    if (__builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, static_cast<unsigned>(c - '0'), &value))
      return false;
  }
  return true;
}

long double Nearest(const Spelled& s) {
  const std::string text = std::string(s.negative ? "-" : "") +
                           (s.digits.empty() ? "0" : s.digits) + "e" + std::to_string(s.power);
  return std::strtold(text.c_str(), nullptr);
}

// Within 1e-12 of the largest extended value, rounding decides whether a text overflows.
bool NearOrBeyondLargest(long double x) {
  return std::fabs(x) >= LDBL_MAX * (1.0L - 1e-12L);
}

std::string Quoted(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return "\"" + shown + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char mark = fuzzing::MarkFromByte(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string context = Quoted(text) + " with mark '" + mark + "'";

  bool parsed = false;
  long double value = 0;
  try {
    value = static_cast<long double>(numeric::ParseNumberText(text, mark));
    parsed = true;
  } catch (const numeric::EConvertError& error) {
    // The whole text as passed, bytes after a zero byte included.
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    FUZZ_REQUIRE(error.Message() == expected, context + ": message " + Quoted(error.Message()));
  }
  numeric::Extended tried = 0;
  FUZZ_REQUIRE(numeric::TryParseNumberText(text, mark, tried) == parsed,
               context + ": the two entry points disagree");
  if (parsed) FUZZ_REQUIRE(SameBits(tried, value), context);
  fuzzing::CheckPortableReading(text, mark, parsed, value, context);

  const Spelled s = Spell(text, mark);
  if (!s.isNumber) {
    FUZZ_REQUIRE(!parsed, context + " is not a number but gave " + Describe(value));
    return 0;
  }

  // Accumulating the digits overflows from 4934 digits on (10^4933 is past the largest value,
  // about 1.19e4932); at 4933 digits it depends on the digits and the rounding.
  const size_t digitCount = s.digits.size();
  if (digitCount > 4933) {
    FUZZ_REQUIRE(!parsed, context + ": the digits alone overflow, yet it gave " + Describe(value));
    return 0;
  }
  if (!parsed) {
    FUZZ_REQUIRE(digitCount == 4933 || (s.power > -5120 && NearOrBeyondLargest(Nearest(s))),
                 context + " is a number within range but was rejected");
    return 0;
  }

  FUZZ_REQUIRE(std::isfinite(value), context + " gave " + Describe(value));
  FUZZ_REQUIRE(std::signbit(value) == s.negative, context + " gave " + Describe(value));
  if (s.power <= -5120) {
    // Scaling by 10^-5120 or less gives zero, whatever the digits.
    FUZZ_REQUIRE(value == 0, context + " gave " + Describe(value));
    return 0;
  }
  const long double nearest = Nearest(s);
  if (IsExactCase(s)) {
    FUZZ_REQUIRE(SameBits(value, nearest),
                 context + " gave " + Describe(value) + ", the nearest is " + Describe(nearest));
  } else if (std::isinf(nearest)) {
    FUZZ_REQUIRE(NearOrBeyondLargest(value),
                 context + " gave " + Describe(value) + " for a value past the extended range");
  } else {
    // Each digit past the 19th adds two roundings, and scaling at most three more, on top of
    // the three table entries; each is off by at most 2^-64 relative. Only the last scaling
    // step can fall below the normal range, where it is off by up to half the least subnormal.
    const long double relative = static_cast<long double>(2 * digitCount + 8) * 0x1p-64L;
    const long double bound = std::fabs(nearest) * relative + 2 * LDBL_TRUE_MIN;
    FUZZ_REQUIRE(std::fabs(value - nearest) <= bound,
                 context + " gave " + Describe(value) + ", the nearest is " + Describe(nearest));
  }

  fuzzing::CheckDisplayText(numeric::FormatNumberText(value, mark), mark,
                            "the value of " + context);
  return 0;
}
