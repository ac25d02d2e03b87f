#pragma once
// Number text both ways on the x87 type, written the plain way: one long double operation per step,
// loops over characters and digit strings, no shortcuts. The fast code must agree with it bit for
// bit and character for character; it is too slow for anything but tests.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"

namespace reference {

// x * 10^p by the small, middle and large powers in that order, each step its own rounding.
inline long double ScaleByPowerOfTen(long double x, int64_t p) {
  if (p == 0) return x;
  const int64_t n = p < 0 ? -p : p;
  if (n >= 5120 && p < 0) return 0.0L;
  const auto apply = [p](long double value, long double power) {
    return p > 0 ? value * power : value / power;
  };
  x = apply(x, numeric::PowersOfTen<long double>::kSmall[n % 32]);
  const int64_t q = n / 32;
  if (q == 0) return x;
  if (q % 16 != 0) x = apply(x, numeric::PowersOfTen<long double>::kMiddle[q % 16 - 1]);
  const int64_t r = q / 16;
  if (r == 0) return x;
  return apply(x, numeric::PowersOfTen<long double>::kLarge[r - 1]);
}

inline bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

// False for an invalid text or an overflow.
inline bool ParseNumberText(std::string_view text, char mark, long double& value) {
  text = text.substr(0, text.find('\0'));
  size_t at = 0;
  // The next byte as 0 to 255, or -1 at the end.
  const auto next = [&]() -> int {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : -1;
  };
  bool overflow = false;
  const auto check = [&overflow](long double v) {
    overflow = overflow || std::isinf(v);
    return v;
  };

  while (next() == ' ') ++at;
  bool negative = false;
  if (next() == '+' || next() == '-') negative = text[at++] == '-';

  bool consumed = false;
  long double acc = 0.0L;
  while (IsDigit(next())) {
    acc = check(acc * 10.0L);
    acc = check(acc + static_cast<long double>(text[at] - '0'));
    ++at;
    consumed = true;
  }
  int64_t p = 0;
  if (next() == static_cast<unsigned char>(mark)) {
    ++at;
    consumed = true;
    while (IsDigit(next())) {
      acc = check(acc * 10.0L);
      acc = check(acc + static_cast<long double>(text[at] - '0'));
      ++at;
      --p;
    }
  }
  if (!consumed) return false;

  if (next() == 'E' || next() == 'e') {
    ++at;
    bool negativeExponent = false;
    if (next() == '+' || next() == '-') negativeExponent = text[at++] == '-';
    int exponent = 0;
    while (IsDigit(next()) && exponent < 500) {
      exponent = exponent * 10 + (text[at] - '0');
      ++at;
    }
    p += negativeExponent ? -exponent : exponent;
  }
  while (next() == ' ') ++at;
  if (at != text.size()) return false;

  long double result = check(ScaleByPowerOfTen(acc, p));
  if (negative) result = -result;
  if (overflow) return false;
  value = result;
  return true;
}

struct DecimalForm {
  enum Kind { kFinite, kInfinity, kNaN } kind = kFinite;
  int exponent = 0;
  bool negative = false;
  std::string digits;
};

inline uint64_t RoundToInteger(long double y) {
  return static_cast<uint64_t>(std::nearbyint(y));
}

inline DecimalForm ToDecimalForm(long double x) {
  DecimalForm form;
  const numeric::ExtendedFields bits = numeric::FieldsOf(x);
  if (bits.biasedExponent == 0x7FFF) {
    const bool infinity =
        bits.significand == numeric::kIntegerBit || (bits.significand & numeric::kIntegerBit) == 0;
    form.kind = infinity ? DecimalForm::kInfinity : DecimalForm::kNaN;
    form.negative = infinity && bits.negative;
    return form;
  }
  if (bits.biasedExponent == 0) return form;
  // An unnormal (integer bit clear) means its significand times the power all the same; one
  // whose value lies below the normal range shows as zero, like the subnormals.
  const long double magnitude = std::ldexp(static_cast<long double>(bits.significand),
                                           bits.biasedExponent - numeric::kExtendedBias - 63);
  if (!(magnitude >= 0x1p-16382L)) return form;

  int frexpExponent;
  std::frexp(magnitude, &frexpExponent);
  const int e2 = frexpExponent - 1;
  int e = static_cast<int>(std::floor(e2 * 19728.0 / 65536.0)) + 1;
  uint64_t n;
  for (;;) {
    n = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - e));
    if (n >= 1000000000000000000u) {
      const long double quotient = static_cast<long double>(n) / 10.0L;
      n = RoundToInteger(quotient);
      ++e;
    }
    if (n >= 100000000000000000u) break;
    --e;
  }

  char raw[24];
  std::snprintf(raw, sizeof raw, "%llu", static_cast<unsigned long long>(n));
  std::string digits(raw, 15);
  if (raw[15] >= '5') {
    while (!digits.empty() && digits.back() == '9') digits.pop_back();
    if (digits.empty()) {
      digits = "1";
      ++e;
    } else {
      ++digits.back();
    }
  } else {
    while (digits.back() == '0') digits.pop_back();
  }
  form.exponent = e;
  form.digits = digits;
  form.negative = bits.negative;
  return form;
}

inline std::string FormatNumberText(long double x, char mark) {
  const DecimalForm form = ToDecimalForm(x);
  if (form.kind == DecimalForm::kInfinity) return form.negative ? "-INF" : "INF";
  if (form.kind == DecimalForm::kNaN) return "NAN";
  std::string text = form.negative ? "-" : "";
  const std::string& d = form.digits;
  const int e = form.exponent;
  const int count = static_cast<int>(d.size());
  if (e >= -3 && e <= 0) {
    text += '0';
    if (count == 0) return text;
    text += mark;
    text += std::string(static_cast<size_t>(-e), '0');
    text += d;
  } else if (e >= 1 && e <= 15) {
    for (int i = 0; i < e; ++i) text += i < count ? d[static_cast<size_t>(i)] : '0';
    if (count > e) {
      text += mark;
      text += d.substr(static_cast<size_t>(e));
    }
  } else {
    text += d[0];
    if (count > 1) {
      text += mark;
      text += d.substr(1);
    }
    text += 'E';
    if (e - 1 < 0) text += '-';
    text += std::to_string(std::abs(e - 1));
  }
  return text;
}

}  // namespace reference
