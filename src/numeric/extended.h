#pragma once
// `Extended`, the type of every intermediate result: the 80-bit x87 extended format (sign,
// 15-bit exponent with bias 16383, 64-bit significand with an explicit integer bit), every
// operation rounded to a 64-bit significand, ties to even, gradual underflow below 2^-16382.
//
// Two implementations, the same bits: the x87 unit's own long double, on x86 and x86-64 unless
// the build sets YINGLI_PORTABLE_EXTENDED; and SoftExtended, integer arithmetic that gives the
// x87's results on any machine (and with YINGLI_PORTABLE_EXTENDED on x86 too).

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "numeric/extended_format.h"
#include "numeric/soft_extended.h"

// The build chooses (CMake's YINGLI_PORTABLE_EXTENDED); a long double of another format leaves
// the portable type alone, whatever was asked.
#if !defined(YINGLI_PORTABLE_EXTENDED) || !YINGLI_X87_LONG_DOUBLE
#undef YINGLI_PORTABLE_EXTENDED
#define YINGLI_PORTABLE_EXTENDED (!YINGLI_X87_LONG_DOUBLE)
#endif

static_assert(DBL_MANT_DIG == 53, "double must be IEEE 754 binary64");

namespace numeric {

#if YINGLI_PORTABLE_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

// significand * 2^power, for the constant tables: exact, as the significand has 64 bits. For
// the x87 type the power is applied in steps that a constant expression can take.
template <typename T = Extended>
constexpr T MakeExtended(uint64_t significand, int power) {
  if constexpr (std::is_same_v<T, SoftExtended>) {
    return SoftExtended::FromSignificandAndPower(significand, power);
  } else {
    T x = static_cast<T>(significand);
    for (; power >= 64; power -= 64) x *= 0x1p64L;
    for (; power <= -64; power += 64) x *= 0x1p-64L;
    for (; power > 0; --power) x *= 2;
    for (; power < 0; ++power) x /= 2;
    return x;
  }
}

inline bool IsInfinity(SoftExtended x) {
  return x.IsInfinity();
}
inline SoftExtended Abs(SoftExtended x) {
  return x.Abs();
}
inline ExtendedFields FieldsOf(SoftExtended x) {
  return {x.Negative(), x.BiasedExponent(), x.Significand()};
}

#if YINGLI_X87_LONG_DOUBLE
inline bool IsInfinity(long double x) {
  return std::isinf(x);
}
inline long double Abs(long double x) {
  return std::fabs(x);
}

// x86 is little-endian: the significand's bytes first, then those of the sign and exponent.
inline ExtendedFields FieldsOf(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  ExtendedFields fields;
  std::memcpy(&fields.significand, bytes, 8);
  const uint16_t top = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  fields.negative = (top & kExtendedSignBit) != 0;
  fields.biasedExponent = static_cast<uint16_t>(top & kExtendedMaxExponent);
  return fields;
}
#endif

template <typename T = Extended>
T ExtendedFromFields(bool negative, uint16_t biasedExponent, uint64_t significand) {
  if constexpr (std::is_same_v<T, SoftExtended>) {
    return SoftExtended::FromBits(negative, biasedExponent, significand);
  } else {
    unsigned char bytes[sizeof(T)] = {};
    std::memcpy(bytes, &significand, 8);
    const uint16_t top = SignAndExponent(negative, biasedExponent);
    bytes[8] = static_cast<unsigned char>(top & 0xFF);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    T x;
    std::memcpy(&x, bytes, sizeof bytes);
    return x;
  }
}

}  // namespace numeric
