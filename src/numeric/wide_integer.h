#pragma once
// A 128-bit unsigned integer as two 64-bit halves, for the portable extended type's
// intermediate results: a 32-bit machine (i386, armhf) has no 128-bit integer type, and this
// one holds a 64 x 64-bit product or a significand with the bits that rounding looks at.

#include <bit>
#include <compare>
#include <cstdint>

namespace numeric {

struct UInt128 {
  uint64_t high = 0;
  uint64_t low = 0;

  // High half first, so the memberwise comparison is the numeric one.
  friend constexpr auto operator<=>(const UInt128&, const UInt128&) = default;
};

constexpr UInt128 operator+(UInt128 a, UInt128 b) {
  const uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low), low};
}

constexpr UInt128 operator-(UInt128 a, UInt128 b) {
  return {a.high - b.high - (a.low < b.low), a.low - b.low};
}

// a * b exactly, from four 32 x 32-bit products. The middle sum stays below 3 * 2^32, so it
// cannot overflow; its carry goes to the high half.
//   0xFFFFFFFFFFFFFFFF * 0xFFFFFFFFFFFFFFFF = {0xFFFFFFFFFFFFFFFE, 0x0000000000000001}
constexpr UInt128 MultiplyWide(uint64_t a, uint64_t b) {
  constexpr uint64_t kLow32 = 0xFFFFFFFF;
  const uint64_t lowLow = (a & kLow32) * (b & kLow32);
  const uint64_t lowHigh = (a & kLow32) * (b >> 32);
  const uint64_t highLow = (a >> 32) * (b & kLow32);
  const uint64_t highHigh = (a >> 32) * (b >> 32);
  const uint64_t middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & kLow32)};
}

constexpr int LeadingZeros(UInt128 m) {
  return m.high != 0 ? std::countl_zero(m.high) : 64 + std::countl_zero(m.low);
}

// 0 <= count < 128.
constexpr UInt128 ShiftLeft(UInt128 m, int count) {
  if (count == 0) return m;
  if (count >= 64) return {m.low << (count - 64), 0};
  return {(m.high << count) | (m.low >> (64 - count)), m.low << count};
}

// m shifted right by `count`, every bit shifted out kept as a sticky lowest bit, so that a
// rounding of the result still sees whether anything lay below the bit after the kept ones:
//   ShiftRightSticky({0, 0b1011}, 2) = {0, 0b11}   (0b10, and 0b11 shifted out, not zero)
constexpr UInt128 ShiftRightSticky(UInt128 m, int count) {
  if (count <= 0) return m;
  if (count >= 128) return {0, (m.high | m.low) != 0};
  if (count >= 64) {
    const int down = count - 64;
    const uint64_t lost = m.low | (down == 0 ? 0 : m.high << (64 - down));
    return {0, (m.high >> down) | (lost != 0)};
  }
  const uint64_t lost = m.low << (64 - count);
  return {m.high >> count, (m.low >> count) | (m.high << (64 - count)) | (lost != 0)};
}

// {high, low} / divisor for a divisor with its top bit set and high < divisor, so that the
// quotient fits 64 bits; the remainder goes to `remainder`. Long division in base 2^32: each
// of the two quotient digits is estimated from the divisor's top digit and corrected at most
// twice (Knuth's algorithm D, the divisor already normalized).
constexpr uint64_t DivideWide(uint64_t high, uint64_t low, uint64_t divisor, uint64_t& remainder) {
  constexpr uint64_t kBase = uint64_t{1} << 32;
  const uint64_t divisorHigh = divisor >> 32;
  const uint64_t divisorLow = divisor & (kBase - 1);
  const uint64_t lowHigh = low >> 32;
  const uint64_t lowLow = low & (kBase - 1);

  uint64_t q1 = high / divisorHigh;
  uint64_t rest = high - q1 * divisorHigh;
  while (q1 >= kBase || q1 * divisorLow > (rest << 32 | lowHigh)) {
    --q1;
    rest += divisorHigh;
    if (rest >= kBase) break;
  }
  // Below the divisor, so the wrap-around of the 64-bit arithmetic loses nothing.
  const uint64_t partial = (high << 32 | lowHigh) - q1 * divisor;

  uint64_t q0 = partial / divisorHigh;
  rest = partial - q0 * divisorHigh;
  while (q0 >= kBase || q0 * divisorLow > (rest << 32 | lowLow)) {
    --q0;
    rest += divisorHigh;
    if (rest >= kBase) break;
  }
  remainder = (partial << 32 | lowLow) - q0 * divisor;
  return q1 << 32 | q0;
}

}  // namespace numeric
