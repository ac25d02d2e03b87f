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

#include "numeric/soft_extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define YINGLI_X87_LONG_DOUBLE 1
#else
#define YINGLI_X87_LONG_DOUBLE 0
#endif
#ifndef YINGLI_PORTABLE_EXTENDED
#define YINGLI_PORTABLE_EXTENDED (!YINGLI_X87_LONG_DOUBLE)
#endif
#if !YINGLI_PORTABLE_EXTENDED && !YINGLI_X87_LONG_DOUBLE
#error "long double is not the x87 extended type here: build with YINGLI_PORTABLE_EXTENDED=1"
#endif

static_assert(DBL_MANT_DIG == 53, "double must be IEEE 754 binary64");

namespace numeric {

#if YINGLI_PORTABLE_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

// The fields of an extended value: sign, 15-bit biased exponent, 64-bit significand whose top
// bit is the explicit integer bit.
struct ExtendedBits {
  bool negative = false;
  uint16_t biasedExponent = 0;
  uint64_t significand = 0;
};

constexpr int kExtendedBias = 16383;
constexpr uint16_t kExtendedMaxExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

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
inline ExtendedBits BitsOf(SoftExtended x) {
  return {x.Negative(), x.BiasedExponent(), x.Significand()};
}

#if YINGLI_X87_LONG_DOUBLE
inline bool IsInfinity(long double x) {
  return std::isinf(x);
}
inline long double Abs(long double x) {
  return std::fabs(x);
}

inline ExtendedBits BitsOf(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  const uint16_t top = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  bits.negative = (top & 0x8000) != 0;
  bits.biasedExponent = static_cast<uint16_t>(top & 0x7FFF);
  return bits;
}
#endif

template <typename T = Extended>
T ExtendedFromBits(bool negative, uint16_t biasedExponent, uint64_t significand) {
  if constexpr (std::is_same_v<T, SoftExtended>) {
    return SoftExtended::FromBits(negative, biasedExponent, significand);
  } else {
    unsigned char bytes[sizeof(T)] = {};
    std::memcpy(bytes, &significand, 8);
    const uint16_t top = static_cast<uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
    bytes[8] = static_cast<unsigned char>(top & 0xFF);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    T x;
    std::memcpy(&x, bytes, sizeof bytes);
    return x;
  }
}

}  // namespace numeric
