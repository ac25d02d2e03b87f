#pragma once
// `Extended`, the type of every intermediate result: the 80-bit x87 extended format (sign,
// 15-bit exponent with bias 16383, 64-bit significand with an explicit integer bit), every
// operation rounded to a 64-bit significand, ties to even.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64,
              "yingli needs long double to be the x87 80-bit extended type (64-bit significand); "
              "build on x86 or x86-64 with g++ or clang, without -mlong-double-64/128");
static_assert(DBL_MANT_DIG == 53, "double must be IEEE 754 binary64");

namespace numeric {

using Extended = long double;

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

// significand * 2^power, for the constant tables: exact, as the significand has 64 bits. The
// power is applied in steps that a constant expression can take (no library call).
constexpr Extended MakeExtended(uint64_t significand, int power) {
  Extended x = static_cast<Extended>(significand);
  for (; power >= 64; power -= 64) x *= 0x1p64L;
  for (; power <= -64; power += 64) x *= 0x1p-64L;
  for (; power > 0; --power) x *= 2;
  for (; power < 0; ++power) x /= 2;
  return x;
}

inline bool IsInfinity(Extended x) {
  return std::isinf(x);
}
inline Extended Abs(Extended x) {
  return std::fabs(x);
}

inline ExtendedBits BitsOf(Extended x) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &x, sizeof bytes);
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  const uint16_t top = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  bits.negative = (top & 0x8000) != 0;
  bits.biasedExponent = static_cast<uint16_t>(top & 0x7FFF);
  return bits;
}

inline Extended ExtendedFromBits(bool negative, uint16_t biasedExponent, uint64_t significand) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, 8);
  const uint16_t top = static_cast<uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
  bytes[8] = static_cast<unsigned char>(top & 0xFF);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  Extended x;
  std::memcpy(&x, bytes, sizeof bytes);
  return x;
}

}  // namespace numeric
