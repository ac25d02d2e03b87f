#pragma once
// Exact extended values for tests: from their fields, or the value nearest to a decimal text.
// glibc's strtold rounds correctly; where long double is the x87 type that is the reference
// itself, where it is wider (arm64, s390x: 113 bits) its result is rounded once more to 64 bits,
// which can differ from the nearest extended value only for a decimal within 2^-113 of a
// half-way point. Where it is narrower (armhf: a double; ppc64el: a pair of doubles, with a
// double's range) it cannot hold the value, and the texts are read by ParseNumberText, whose
// results the x87 builds hold to the x87's own bits.
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numeric/extended.h"
#include "numeric/parse.h"

namespace testing_values {

using numeric::Extended;

inline Extended Nearest(const char* decimal) {
#if LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384
  return Extended(std::strtold(decimal, nullptr));
#else
  return numeric::ParseNumberText(decimal, '.');
#endif
}

// The largest finite extended value, about 1.18973e4932 (long double's may be larger).
inline const Extended kLargestExtended =
    numeric::ExtendedFromFields(false, 0x7FFE, 0xFFFFFFFFFFFFFFFF);

inline bool SameBits(Extended a, Extended b) {
  const numeric::ExtendedFields x = numeric::FieldsOf(a), y = numeric::FieldsOf(b);
  return x.negative == y.negative && x.biasedExponent == y.biasedExponent &&
         x.significand == y.significand;
}

inline std::string Describe(Extended x) {
  const numeric::ExtendedFields b = numeric::FieldsOf(x);
  char text[96];
  std::snprintf(text, sizeof text, "%s0x%016llX * 2^(%d - 16383 - 63) [%.21Lg]",
                b.negative ? "-" : "+", static_cast<unsigned long long>(b.significand),
                b.biasedExponent, static_cast<long double>(x));
  return text;
}

}  // namespace testing_values
