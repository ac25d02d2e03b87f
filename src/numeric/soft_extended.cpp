#include "numeric/soft_extended.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "numeric/wide_integer.h"

namespace numeric {

namespace {

// What the x87 makes of an operand's encoding.
enum class Kind { kZero, kFinite, kInfinity, kNaN, kUnsupported };

// A finite value as sign, exponent and significand: significand * 2^(exponent - kExtendedBias -
// 63), the significand normalized (integer bit set) unless the value is zero. Denormals get an
// exponent of 1 or below.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  uint64_t significand;
};

Unpacked Unpack(SoftExtended x) {
  const bool negative = x.Negative();
  const int exponent = x.BiasedExponent();
  const uint64_t significand = x.Significand();
  if (exponent == kExtendedMaxExponent) {
    if ((significand & kIntegerBit) == 0) return {Kind::kUnsupported, negative, 0, 0};
    if (significand == kIntegerBit) return {Kind::kInfinity, negative, 0, 0};
    return {Kind::kNaN, negative, 0, significand};
  }
  if (exponent == 0) {
    if (significand == 0) return {Kind::kZero, negative, 0, 0};
    // A denormal, or a pseudo-denormal (integer bit set), whose weight is that of exponent 1.
    const int shift = std::countl_zero(significand);
    return {Kind::kFinite, negative, 1 - shift, significand << shift};
  }
  // An unnormal or a pseudo-zero: integer bit clear above exponent 0.
  if ((significand & kIntegerBit) == 0) return {Kind::kUnsupported, negative, 0, 0};
  return {Kind::kFinite, negative, exponent, significand};
}

constexpr SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(negative, kExtendedMaxExponent, kIntegerBit);
}
constexpr SoftExtended Zero(bool negative) {
  return SoftExtended::FromBits(negative, 0, 0);
}
// The x87's default NaN, the result of an invalid operation.
constexpr SoftExtended Indefinite() {
  return SoftExtended::FromBits(true, kExtendedMaxExponent, kIntegerBit | kQuietBit);
}

// Round to nearest, ties to even, of m.high with m.low the bits below it: up when they are
// more than half, or exactly half and m.high odd.
bool RoundsUp(UInt128 m) {
  return m.low > kIntegerBit || (m.low == kIntegerBit && (m.high & 1) != 0);
}

// A value rounded to a significand of `precision` bits (64 for extended, 53 for a double),
// with the exponent field of its format: 0 for a denormal, 1 for the smallest normal values.
struct Rounded {
  int exponent;
  uint64_t significand;  // the integer bit at bit precision - 1, clear in a denormal
};

// The value m * 2^(exponent - bias - 127) of a format with `precision` significand bits, m's
// top bit set: rounded once. Below the format's normal range (exponent <= 0) m first moves
// down to the weight of exponent 1, where the denormals lie; an exponent past the format's
// top is the caller's overflow. With precision 64:
//   m = 0x8000000000000001 8000000000000000, exponent 16383: exactly half way above 1 + 2^-63,
//     whose last bit is 1, so it rounds up to 1 + 2^-62 (significand 0x8000000000000002);
//   the same m at exponent -1 moves down two places first, to 0x2000000000000000 6000...,
//     a denormal whose rest is below half: significand 0x2000000000000000, exponent 0.
Rounded RoundToPrecision(int exponent, UInt128 m, int precision) {
  if (exponent <= 0) {
    m = ShiftRightSticky(m, 1 - exponent);
    exponent = 0;
  }
  // The kept bits at the bottom of the high half, the rest below them.
  m = ShiftRightSticky(m, 64 - precision);
  const uint64_t integerBit = uint64_t{1} << (precision - 1);
  uint64_t significand = m.high;
  // A carry out of the top bit (all ones rounding up; with 64 bits, a wrap to zero) is the next
  // power of two.
  if (RoundsUp(m) && ++significand == integerBit << 1) {
    significand = integerBit;
    ++exponent;
  }
  // A denormal that rounded up to the integer bit is the smallest normal value.
  if (exponent == 0 && (significand & integerBit) != 0) exponent = 1;
  return {exponent, significand};
}

// The extended value nearest to m * 2^(exponent - kExtendedBias - 127), m not zero: rounded once to
// 64 bits, ties to even, or to a denormal below the normal range, or an infinity past it. The
// 127 puts the binary point after m's top bit when that is bit 127:
//   RoundAndPack(false, 16383, {0x8000000000000000, 0}) = 2^127 * 2^-127 = 1.
SoftExtended RoundAndPack(bool negative, int exponent, UInt128 m) {
  const int shift = LeadingZeros(m);
  const Rounded r = RoundToPrecision(exponent - shift, ShiftLeft(m, shift), 64);
  if (r.exponent >= kExtendedMaxExponent) return Infinity(negative);
  return SoftExtended::FromBits(negative, static_cast<uint16_t>(r.exponent), r.significand);
}

SoftExtended Repack(const Unpacked& x) {
  return RoundAndPack(x.negative, x.exponent, {x.significand, 0});
}

// A NaN operand goes through quieted. Of two NaNs the x87 takes the larger significand (so a
// quiet one before a signaling one), and of two equal ones the positive.
SoftExtended PropagateNaN(const Unpacked& a, const Unpacked& b) {
  const auto quieted = [](const Unpacked& x) {
    return SoftExtended::FromBits(x.negative, kExtendedMaxExponent, x.significand | kQuietBit);
  };
  if (a.kind != Kind::kNaN) return quieted(b);
  if (b.kind != Kind::kNaN) return quieted(a);
  if (a.significand != b.significand) return quieted(a.significand > b.significand ? a : b);
  return quieted(a.negative ? b : a);
}

// Unsupported encodings and NaNs, the same for every operation; false when neither operand is
// one.
bool SpecialOperands(const Unpacked& a, const Unpacked& b, SoftExtended& result) {
  if (a.kind == Kind::kUnsupported || b.kind == Kind::kUnsupported) {
    result = Indefinite();
    return true;
  }
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
    result = PropagateNaN(a, b);
    return true;
  }
  return false;
}

SoftExtended Sum(const Unpacked& a, Unpacked b, bool subtract) {
  b.negative = b.negative != subtract;
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    if (a.kind == Kind::kInfinity && b.kind == Kind::kInfinity && a.negative != b.negative)
      return Indefinite();
    return Infinity(a.kind == Kind::kInfinity ? a.negative : b.negative);
  }
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) return Zero(a.negative && b.negative);
  if (a.kind == Kind::kZero) return Repack(b);
  if (b.kind == Kind::kZero) return Repack(a);

  const Unpacked& big = a.exponent >= b.exponent ? a : b;
  const Unpacked& small = a.exponent >= b.exponent ? b : a;
  // The significands at bits 126 to 63, bit 127 free for a carry: one place below where
  // RoundAndPack puts the binary point, hence its exponent + 1.
  const UInt128 bigM = ShiftLeft({0, big.significand}, 63);
  const UInt128 smallM =
      ShiftRightSticky(ShiftLeft({0, small.significand}, 63), big.exponent - small.exponent);
  if (big.negative == small.negative)
    return RoundAndPack(big.negative, big.exponent + 1, bigM + smallM);
  if (bigM == smallM) return Zero(false);
  return bigM > smallM ? RoundAndPack(big.negative, big.exponent + 1, bigM - smallM)
                       : RoundAndPack(small.negative, big.exponent + 1, smallM - bigM);
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    // A signaling NaN is loaded quieted.
    *this = fraction == 0 ? Infinity(negative)
                          : FromBits(negative, kExtendedMaxExponent,
                                     kIntegerBit | kQuietBit | fraction << 11);
    return;
  }
  if (exponent == 0) {
    if (fraction == 0) {
      *this = Zero(negative);
      return;
    }
    // A double's subnormal, fraction * 2^-1074, is a normal extended value: the fraction moves
    // up to the integer bit, 11 places less than a normal one's. The smallest, 2^-1074:
    // fraction 1, 63 places up, exponent 16383 - 1022 - 52 = 16383 - 1074.
    const int shift = std::countl_zero(fraction);
    *this = FromBits(negative, static_cast<uint16_t>(kExtendedBias - 1022 - (shift - 11)),
                     fraction << shift);
    return;
  }
  *this = FromBits(negative, static_cast<uint16_t>(exponent - 1023 + kExtendedBias),
                   kIntegerBit | fraction << 11);
}

SoftExtended::SoftExtended(long double value) {
#if YINGLI_X87_LONG_DOUBLE
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof bytes);
  std::memcpy(&significand_, bytes, 8);
  std::memcpy(&signAndExponent_, bytes + 8, 2);
#else
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = FromBits(negative, kExtendedMaxExponent, kIntegerBit | kQuietBit);
  } else if (std::isinf(value)) {
    *this = Infinity(negative);
  } else if (value == 0) {
    *this = Zero(negative);
  } else {
    // The fraction in [0.5, 1) taken apart into two 64-bit halves and whatever is left.
    int exponent;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const long double high = std::floor(std::ldexp(fraction, 64));
    const long double low = std::ldexp(std::ldexp(fraction, 64) - high, 64);
    const long double lowWhole = std::floor(low);
    const UInt128 m = {static_cast<uint64_t>(high),
                       static_cast<uint64_t>(lowWhole) | (low != lowWhole)};
    *this = RoundAndPack(negative, exponent - 1 + kExtendedBias, m);
  }
#endif
}

SoftExtended::operator double() const {
  const Unpacked x = Unpack(*this);
  const uint64_t sign = uint64_t{x.negative} << 63;
  uint64_t bits;
  switch (x.kind) {
    case Kind::kUnsupported:
      bits = 0xFFF8000000000000;  // the double's default NaN
      break;
    case Kind::kNaN:
      bits = sign | 0x7FF8000000000000 | (x.significand & ~kIntegerBit) >> 11;
      break;
    case Kind::kInfinity:
      bits = sign | 0x7FF0000000000000;
      break;
    case Kind::kZero:
      bits = sign;
      break;
    case Kind::kFinite: {
      // A double's exponent field has bias 1023, and its significand 53 bits, the top one
      // implicit.
      const Rounded r = RoundToPrecision(x.exponent - kExtendedBias + 1023, {x.significand, 0}, 53);
      if (r.exponent >= 0x7FF) {
        bits = sign | 0x7FF0000000000000;
      } else {
        bits = sign | uint64_t(r.exponent) << 52 | (r.significand & ((uint64_t{1} << 52) - 1));
      }
    }
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

SoftExtended::operator long double() const {
#if YINGLI_X87_LONG_DOUBLE
  long double value = 0;
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &significand_, 8);
  std::memcpy(bytes + 8, &signAndExponent_, 2);
  std::memcpy(&value, bytes, sizeof bytes);
  return value;
#else
  const Unpacked x = Unpack(*this);
  long double magnitude;
  switch (x.kind) {
    case Kind::kUnsupported:
    case Kind::kNaN:
      magnitude = NAN;
      break;
    case Kind::kInfinity:
      magnitude = INFINITY;
      break;
    case Kind::kZero:
      magnitude = 0;
      break;
    case Kind::kFinite:
      magnitude =
          std::ldexp(static_cast<long double>(x.significand), x.exponent - kExtendedBias - 63);
  }
  return x.negative ? -magnitude : magnitude;
#endif
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  SoftExtended result;
  if (SpecialOperands(x, y, result)) return result;
  return Sum(x, y, false);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  SoftExtended result;
  if (SpecialOperands(x, y, result)) return result;
  return Sum(x, y, true);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  SoftExtended result;
  if (SpecialOperands(x, y, result)) return result;
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == Kind::kZero || y.kind == Kind::kZero) return Indefinite();
    return Infinity(negative);
  }
  if (x.kind == Kind::kZero || y.kind == Kind::kZero) return Zero(negative);
  // Each significand has its binary point after bit 63, so the product has it after bit 126,
  // one place below where RoundAndPack puts it: 1.5 * 1.5 = 0xC000... * 0xC000... =
  // {0x9000..., 0}, 2.25 = 1.125 * 2^1, so the exponent sum gains one.
  return RoundAndPack(negative, x.exponent + y.exponent - kExtendedBias + 1,
                      MultiplyWide(x.significand, y.significand));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  SoftExtended result;
  if (SpecialOperands(x, y, result)) return result;
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity)
    return y.kind == Kind::kInfinity ? Indefinite() : Infinity(negative);
  if (y.kind == Kind::kInfinity) return Zero(negative);
  if (y.kind == Kind::kZero) return x.kind == Kind::kZero ? Indefinite() : Infinity(negative);
  if (x.kind == Kind::kZero) return Zero(negative);
  // 64 or 65 quotient bits of (x.significand * 2^64) / y.significand: a first 1 when the
  // dividend's significand is the larger, then 64 more from what is left. One more bit from
  // the remainder so that the bit after the 64th is always there, and whether anything remains
  // as a sticky bit well below them.
  const bool quotientTop = x.significand >= y.significand;
  uint64_t remainder;
  const uint64_t quotient =
      DivideWide(x.significand - (quotientTop ? y.significand : 0), 0, y.significand, remainder);
  // Twice the remainder reaches the divisor when remainder >= divisor - remainder.
  const bool nextBit = remainder >= y.significand - remainder;
  const bool sticky = nextBit ? remainder != y.significand - remainder : remainder != 0;
  // quotient:nextBit at bits 126 to 61 (or 127 to 61 with quotientTop), the sticky bit at 0.
  const UInt128 m = {uint64_t{quotientTop} << 62 | quotient >> 2,
                     quotient << 62 | uint64_t{nextBit} << 61 | uint64_t{sticky}};
  return RoundAndPack(negative, x.exponent - y.exponent + kExtendedBias + 1, m);
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  const auto unordered = [](const Unpacked& v) {
    return v.kind == Kind::kNaN || v.kind == Kind::kUnsupported;
  };
  if (unordered(x) || unordered(y)) return std::partial_ordering::unordered;
  // Zeros of either sign are equal; otherwise the sign, then the magnitude.
  const auto signOf = [](const Unpacked& v) {
    return v.kind == Kind::kZero ? 0 : v.negative ? -1 : 1;
  };
  if (signOf(x) != signOf(y)) return signOf(x) <=> signOf(y);
  if (signOf(x) == 0) return std::partial_ordering::equivalent;
  const auto magnitude = [](const Unpacked& v) {
    // An infinity above every finite exponent.
    return v.kind == Kind::kInfinity ? std::pair<int, uint64_t>{1 << 20, 0}
                                     : std::pair<int, uint64_t>{v.exponent, v.significand};
  };
  const std::partial_ordering order = magnitude(x) <=> magnitude(y);
  return x.negative ? 0 <=> order : order;
}

uint64_t SoftExtended::RoundToUnsigned() const {
  const Unpacked x = Unpack(*this);
  if (x.kind != Kind::kFinite) return 0;
  // The value is significand * 2^(exponent - kExtendedBias - 63): whole when that power is not
  // negative.
  const int fractionBits = kExtendedBias + 63 - x.exponent;
  if (fractionBits <= 0) return x.significand << -fractionBits;
  const UInt128 m = ShiftRightSticky({x.significand, 0}, fractionBits);
  return m.high + RoundsUp(m);
}

}  // namespace numeric
