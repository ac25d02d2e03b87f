#pragma once
// Exact extended values for tests: from their fields, or the value nearest to a decimal text
// (glibc's strtold rounds correctly, so it serves as the reference in tests).

#include <cstdlib>
#include <cstring>
#include <string>

#include "numeric/extended.h"

namespace testing_values {

inline long double Nearest(const char* decimal) {
  return std::strtold(decimal, nullptr);
}

inline bool SameBits(long double a, long double b) {
  const numeric::ExtendedBits x = numeric::BitsOf(a), y = numeric::BitsOf(b);
  return x.negative == y.negative && x.biasedExponent == y.biasedExponent &&
         x.significand == y.significand;
}

inline std::string Describe(long double x) {
  const numeric::ExtendedBits b = numeric::BitsOf(x);
  char text[96];
  std::snprintf(text, sizeof text, "%s0x%016llX * 2^(%d - 16383 - 63) [%.21Lg]",
                b.negative ? "-" : "+", static_cast<unsigned long long>(b.significand),
                b.biasedExponent, x);
  return text;
}

}  // namespace testing_values
