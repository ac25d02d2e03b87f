#include "numeric/soft_extended.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

namespace numeric {

namespace {

using Wide = unsigned __int128;

constexpr int kBias = 16383;
constexpr uint16_t kTopExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;

// What the x87 makes of an operand's encoding.
enum class Kind { kZero, kFinite, kInfinity, kNaN, kUnsupported };

// A finite value as sign, exponent and significand: significand * 2^(exponent - kBias - 63),
// the significand normalized (integer bit set) unless the value is zero. Denormals get an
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
  if (exponent == kTopExponent) {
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
  return SoftExtended::FromBits(negative, kTopExponent, kIntegerBit);
}
constexpr SoftExtended Zero(bool negative) {
  return SoftExtended::FromBits(negative, 0, 0);
}
// The x87's default NaN, the result of an invalid operation.
constexpr SoftExtended Indefinite() {
  return SoftExtended::FromBits(true, kTopExponent, kIntegerBit | kQuietBit);
}

// m shifted right by `count`, with every bit shifted out kept as a sticky lowest bit.
Wide ShiftRightSticky(Wide m, int count) {
  if (count <= 0) return m;
  if (count >= 128) return m != 0;
  return (m >> count) | ((m & ((Wide{1} << count) - 1)) != 0);
}

int LeadingZeros(Wide m) {
  const uint64_t high = static_cast<uint64_t>(m >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(m));
}

// The extended value nearest to m * 2^(exponent - kBias - 127), m not zero: rounded once to
// 64 bits, ties to even, or to a denormal below the normal range, or an infinity past it.
SoftExtended RoundAndPack(bool negative, int exponent, Wide m) {
  const int shift = LeadingZeros(m);
  m <<= shift;
  exponent -= shift;
  if (exponent <= 0) {
    // A denormal has the weight of exponent 1.
    m = ShiftRightSticky(m, 1 - exponent);
    exponent = 0;
  }
  uint64_t significand = static_cast<uint64_t>(m >> 64);
  const uint64_t rest = static_cast<uint64_t>(m);
  if (rest > kIntegerBit || (rest == kIntegerBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kIntegerBit;
      ++exponent;
    }
  }
  // A denormal that rounded up to the integer bit is the smallest normal value.
  if (exponent == 0 && (significand & kIntegerBit) != 0) exponent = 1;
  if (exponent >= kTopExponent) return Infinity(negative);
  return SoftExtended::FromBits(negative, static_cast<uint16_t>(exponent), significand);
}

SoftExtended Repack(const Unpacked& x) {
  return RoundAndPack(x.negative, x.exponent, Wide{x.significand} << 64);
}

// A NaN operand goes through quieted. Of two NaNs the x87 takes the larger significand (so a
// quiet one before a signaling one), and of two equal ones the positive.
SoftExtended PropagateNaN(const Unpacked& a, const Unpacked& b) {
  const auto quieted = [](const Unpacked& x) {
    return SoftExtended::FromBits(x.negative, kTopExponent, x.significand | kQuietBit);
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
  // The significands at bits 126 to 63, bit 127 free for a carry.
  const Wide bigM = Wide{big.significand} << 63;
  const Wide smallM =
      ShiftRightSticky(Wide{small.significand} << 63, big.exponent - small.exponent);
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
    *this = fraction == 0
                ? Infinity(negative)
                : FromBits(negative, kTopExponent, kIntegerBit | kQuietBit | fraction << 11);
    return;
  }
  if (exponent == 0) {
    if (fraction == 0) {
      *this = Zero(negative);
      return;
    }
    const int shift = std::countl_zero(fraction);
    *this =
        FromBits(negative, static_cast<uint16_t>(kBias - 1022 - (shift - 11)), fraction << shift);
    return;
  }
  *this = FromBits(negative, static_cast<uint16_t>(exponent - 1023 + kBias),
                   kIntegerBit | fraction << 11);
}

SoftExtended::SoftExtended(long double value) {
#if LDBL_MANT_DIG == 64
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof bytes);
  std::memcpy(&significand_, bytes, 8);
  std::memcpy(&signAndExponent_, bytes + 8, 2);
#else
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = FromBits(negative, kTopExponent, kIntegerBit | kQuietBit);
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
    const Wide m = Wide{static_cast<uint64_t>(high)} << 64 | static_cast<uint64_t>(lowWhole) |
                   (low != lowWhole);
    *this = RoundAndPack(negative, exponent - 1 + kBias, m);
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
      int exponent = x.exponent - kBias + 1023;
      // The significand at bits 127 to 64; 53 of them stay.
      Wide m = Wide{x.significand} << 64;
      if (exponent <= 0) {
        m = ShiftRightSticky(m, 1 - exponent);
        exponent = 0;
      }
      uint64_t kept = static_cast<uint64_t>(m >> 75);
      const Wide rest = m & ((Wide{1} << 75) - 1);
      const Wide half = Wide{1} << 74;
      if (rest > half || (rest == half && (kept & 1) != 0)) {
        if (++kept == uint64_t{1} << 53) {
          kept >>= 1;
          ++exponent;
        }
      }
      if (exponent == 0 && (kept >> 52) != 0) exponent = 1;
      if (exponent >= 0x7FF) {
        bits = sign | 0x7FF0000000000000;
      } else {
        bits = sign | uint64_t(exponent) << 52 | (kept & ((uint64_t{1} << 52) - 1));
      }
    }
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

SoftExtended::operator long double() const {
#if LDBL_MANT_DIG == 64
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
      magnitude = std::ldexp(static_cast<long double>(x.significand), x.exponent - kBias - 63);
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
  return RoundAndPack(negative, x.exponent + y.exponent - kBias + 1,
                      Wide{x.significand} * y.significand);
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
  // 64 or 65 quotient bits, one more from the remainder so that the bit after the 64th is
  // always there, and what remains as a sticky bit well below them.
  const Wide dividend = Wide{x.significand} << 64;
  const Wide divisor = y.significand;
  const Wide quotient = dividend / divisor;
  Wide remainder = (dividend % divisor) << 1;
  const bool nextBit = remainder >= divisor;
  if (nextBit) remainder -= divisor;
  return RoundAndPack(negative, x.exponent - y.exponent + kBias + 1,
                      (quotient << 1 | Wide{nextBit}) << 61 | Wide{remainder != 0});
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
  // The value is significand * 2^(exponent - kBias - 63): whole when that power is not negative.
  const int fractionBits = kBias + 63 - x.exponent;
  if (fractionBits <= 0) return x.significand << -fractionBits;
  const Wide m = ShiftRightSticky(Wide{x.significand} << 64, fractionBits);
  uint64_t whole = static_cast<uint64_t>(m >> 64);
  const uint64_t rest = static_cast<uint64_t>(m);
  if (rest > kIntegerBit || (rest == kIntegerBit && (whole & 1) != 0)) ++whole;
  return whole;
}

}  // namespace numeric
