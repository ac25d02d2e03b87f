#pragma once
// The fields of the 80-bit x87 extended format, as both extended types lay them out: a 64-bit
// significand whose top bit is the integer bit (explicit, unlike a double's), then a 16-bit word
// of the sign and a 15-bit exponent with bias 16383.
//   1.0  = exponent 16383, significand 0x8000000000000000
//   -3.0 = sign set, exponent 16384, significand 0xC000000000000000 (1.5 * 2^1)
//   +INF = exponent 0x7FFF, significand 0x8000000000000000

#include <cfloat>
#include <cstdint>

// Whether long double is this format: the x87 unit's, on x86 and x86-64 (not where a compiler
// option makes long double a double, nor on other machines whose long double has 64 significand
// bits or 113, or is a pair of doubles).
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define YINGLI_X87_LONG_DOUBLE 1
#else
#define YINGLI_X87_LONG_DOUBLE 0
#endif

namespace numeric {

inline constexpr int kExtendedBias = 16383;
// The exponent of the infinities and NaNs.
inline constexpr uint16_t kExtendedMaxExponent = 0x7FFF;
// The sign's bit in the word of sign and exponent.
inline constexpr uint16_t kExtendedSignBit = 0x8000;
inline constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
// The top fraction bit: set in a quiet NaN, clear in a signaling one.
inline constexpr uint64_t kQuietBit = uint64_t{1} << 62;

// The fields of an extended value.
struct ExtendedFields {
  bool negative = false;
  uint16_t biasedExponent = 0;
  uint64_t significand = 0;
};

constexpr uint16_t SignAndExponent(bool negative, uint16_t biasedExponent) {
  return static_cast<uint16_t>((negative ? kExtendedSignBit : 0) |
                               (biasedExponent & kExtendedMaxExponent));
}

}  // namespace numeric
