#pragma once
// The 80-bit x87 extended format that every intermediate result uses.

#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64,
              "yingli needs long double to be the x87 80-bit extended type (64-bit significand); "
              "build on x86 or x86-64 with g++ or clang, without -mlong-double-64/128");
static_assert(DBL_MANT_DIG == 53, "double must be IEEE 754 binary64");

namespace numeric {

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

inline long double ExtendedFromBits(bool negative, uint16_t biasedExponent, uint64_t significand) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  const uint16_t top = static_cast<uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
  bytes[8] = static_cast<unsigned char>(top & 0xFF);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  long double x;
  std::memcpy(&x, bytes, sizeof bytes);
  return x;
}

}  // namespace numeric
