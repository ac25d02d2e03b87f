#pragma once
// SoftExtended: the x87 80-bit extended format carried out with integer arithmetic, for a
// machine without the x87 unit (or, on x86, when the build asks for it). Every result has
// exactly the bits that the x87 unit gives under a control word of 64-bit precision, round to
// nearest (ties to even) and all six conditions masked:
//   - each operation rounds once to a 64-bit significand; below 2^-16382 the result is a
//     denormal or zero (gradual underflow), past the largest value it is an infinity;
//   - an invalid operation (zero over zero, infinity minus infinity, zero times infinity,
//     infinity over infinity) gives the x87's default NaN, the negative "indefinite";
//   - encodings the x87 does not support as operands (unnormals, pseudo-zeros, pseudo-NaNs
//     and pseudo-infinities) are invalid operands and give the indefinite too; pseudo-denormals
//     (exponent field 0, integer bit set) count as the value they encode;
//   - a NaN operand comes through quieted; of two NaNs the one with the larger significand;
//   - the store to a double rounds a second time, to 53 bits, and to a subnormal or zero below
//     the double's normal range.
// The layout is that of the x87 format in memory: 64-bit significand, then sign and exponent.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#include "numeric/extended_format.h"

namespace numeric {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;

  // Exact, as every integer of up to 64 bits fits the significand.
  template <std::integral T>
  constexpr SoftExtended(T value) {  // NOLINT(google-explicit-constructor): as a long double
    const bool negative = value < 0;
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (magnitude == 0) {
      signAndExponent_ = 0;
      return;
    }
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    signAndExponent_ = SignAndExponent(negative, static_cast<uint16_t>(kExtendedBias + 63 - shift));
  }
  SoftExtended(double value);  // NOLINT(google-explicit-constructor): exact, as the x87 loads it
  // Exact where long double is the x87 type (every bit pattern as it stands); elsewhere rounded
  // to the nearest extended value. For tests and the constant tables of a program's callers.
  SoftExtended(long double value);  // NOLINT(google-explicit-constructor)

  static constexpr SoftExtended FromBits(bool negative, uint16_t biasedExponent,
                                         uint64_t significand) {
    SoftExtended x;
    x.significand_ = significand;
    x.signAndExponent_ = SignAndExponent(negative, biasedExponent);
    return x;
  }
  // significand * 2^power for a normal result, as a constant. The significand moves up until
  // its top bit is the integer bit; each place up is one power of two less:
  //   FromSignificandAndPower(10, 0): 10 = 0b1010, 60 places up, 0xA000000000000000 * 2^-60,
  //   exponent field 16383 + 63 - 60 = 16386, as 10 = 1.25 * 2^3.
  static constexpr SoftExtended FromSignificandAndPower(uint64_t significand, int power) {
    if (significand == 0) return SoftExtended();
    const int shift = std::countl_zero(significand);
    return FromBits(false, static_cast<uint16_t>(kExtendedBias + 63 - shift + power),
                    significand << shift);
  }

  constexpr bool Negative() const { return (signAndExponent_ & kExtendedSignBit) != 0; }
  constexpr uint16_t BiasedExponent() const { return signAndExponent_ & kExtendedMaxExponent; }
  constexpr uint64_t Significand() const { return significand_; }

  // The store: rounds to nearest, ties to even; an infinity past the double range.
  explicit operator double() const;
  explicit operator long double() const;  // exact where long double has 64 bits or more

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {  // the sign alone, as fchs
    a.signAndExponent_ ^= kExtendedSignBit;
    return a;
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Unordered when either side is a NaN or an unsupported encoding; +0 equals -0.
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

  bool IsInfinity() const {
    return BiasedExponent() == kExtendedMaxExponent && significand_ == kIntegerBit;
  }
  // The magnitude, as fabs: the sign bit cleared.
  constexpr SoftExtended Abs() const { return FromBits(false, BiasedExponent(), significand_); }

  // The integer nearest to a value in [0, 2^64), ties to even.
  uint64_t RoundToUnsigned() const;

 private:
  uint64_t significand_ = 0;
  uint16_t signAndExponent_ = 0;
};

}  // namespace numeric
