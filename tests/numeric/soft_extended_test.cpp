// SoftExtended against the x87 unit itself, on millions of operand pairs per operation: any
// 80 bits (unnormals, pseudo-NaNs, pseudo-denormals and NaNs among them), results near the
// top of the range and at the denormal boundaries, exact half-way cases, and the operands of
// the two checks. Every result must have the hardware's bits, every comparison its verdict.
// The hardware runs as the checks run it: 64-bit precision, round to nearest, all masked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "numeric/soft_extended.h"
#include "test_values.h"

namespace {

using numeric::SoftExtended;

constexpr int kPairsPerKind = 400000;  // six kinds of pair: 2.4 million per operation

struct Pair {
  long double a, b;
};

long double FromBits(uint16_t top, uint64_t significand) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &top, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

std::string Bits(long double x) {
  const numeric::ExtendedFields b = numeric::FieldsOf(x);
  char text[48];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", b.negative ? '-' : '+', b.biasedExponent,
                static_cast<unsigned long long>(b.significand));
  return text;
}

class Operands {
 public:
  explicit Operands(uint64_t seed) : random_(seed) {}

  // Any 80 bits.
  Pair RandomBits() { return {AnyBits(), AnyBits()}; }

  // Exponents and significands from the edges of every class, so that NaNs meet NaNs,
  // infinities meet zeros and unsupported encodings meet everything.
  Pair Edges() { return {Edge(), Edge()}; }

  // Products, quotients and sums around the largest value.
  Pair NearOverflow() {
    const int split = static_cast<int>(random_() % 40) - 20;
    const uint16_t e1 = static_cast<uint16_t>(0x3FFF + 0x3FFF / 2 + split + Small());
    const uint16_t e2 = static_cast<uint16_t>(0x7FFE - (e1 - 0x3FFF) + Small());
    switch (random_() % 3) {
      case 0:  // a * b around the top
        return {Normal(e1), Normal(e2)};
      case 1:  // a / b around the top: b just below 1
        return {Normal(static_cast<uint16_t>(0x7FFE - Small() % 3)),
                Normal(static_cast<uint16_t>(0x3FFE + Small() % 3))};
      default:  // a + b around the top
        return {Normal(static_cast<uint16_t>(0x7FFE - Small() % 2)),
                Normal(static_cast<uint16_t>(0x7FFE - Small() % 70))};
    }
  }

  // Results around the smallest normal value 2^-16382 and the smallest denormal 2^-16445.
  Pair DenormalBoundary() {
    const int target = -static_cast<int>(random_() % 80);  // result's exponent field, about
    switch (random_() % 4) {
      case 0: {  // a * b
        const int e1 = 0x3FFF - 8000 + static_cast<int>(random_() % 400);
        const int e2 = target + 0x3FFF - e1;
        return {Normal(static_cast<uint16_t>(e1)), Normal(static_cast<uint16_t>(e2))};
      }
      case 1: {  // a / b
        const int e2 = 0x3FFF + 100 + static_cast<int>(random_() % 400);
        const int e1 = target + e2 - 0x3FFF;
        if (e1 < 1) return {Tiny(), Normal(static_cast<uint16_t>(e2))};
        return {Normal(static_cast<uint16_t>(e1)), Normal(static_cast<uint16_t>(e2))};
      }
      case 2:  // a - b of two values near the smallest normal
        return {Near(1 + Small() % 3), Near(1 + Small() % 3)};
      default:  // denormals and pseudo-denormals against small and ordinary values
        return {Tiny(), random_() % 2 ? Tiny() : Normal(static_cast<uint16_t>(0x3FFF + Small()))};
    }
  }

  // Results that lie exactly half-way between two extended values (or, for the store, two
  // doubles), and one bit to either side.
  Pair HalfWay() {
    const uint64_t odd = random_() | kIntegerBit | 1;
    const uint16_t e = static_cast<uint16_t>(0x3FFF + static_cast<int>(random_() % 200) - 100);
    const uint64_t nudge = random_() % 3;  // 0: exact tie; 1 and 2: a hair off
    switch (random_() % 3) {
      case 0: {  // a + b with b half of a's last place
        const long double a = FromBits(Sign(e), odd & ~(random_() & 1));
        const uint64_t b = kIntegerBit | (nudge == 0 ? 0 : nudge == 1 ? 1 : ~kIntegerBit);
        return {a, FromBits(static_cast<uint16_t>((e & 0x7FFF) - 64 + (nudge == 2 ? -1 : 0)), b)};
      }
      case 1: {  // an odd significand times 3, 5, 7 or 9: 65 or 66 bits, odd
        static const uint64_t kSmallOdd[] = {3, 5, 7, 9};
        const uint64_t m = kSmallOdd[random_() % 4];
        return {FromBits(Sign(e), odd), FromBits(static_cast<uint16_t>(0x3FFF + 3), m << 60)};
      }
      default: {  // a value whose store to a double is a tie: 11 low bits 0x400
        const uint64_t tie = (random_() & ~uint64_t{0x7FF}) | 0x400 | kIntegerBit;
        const uint16_t de =
            static_cast<uint16_t>(random_() % 2 ? 0x3FFF - 1022 - Small() % 60 : 0x3FFF + Small());
        return {FromBits(de, tie ^ (nudge == 0 ? 0 : nudge)), FromBits(0x3FFF, kIntegerBit)};
      }
    }
  }

  // What the checks compute with: field values as doubles, their products and quotients.
  Pair CheckOperands() {
    const auto field = [this]() {
      static const double kScales[] = {1e-3, 1, 35, 82, 650, 5000, 1e6, 1e-100, 1e300};
      const double scale = kScales[random_() % std::size(kScales)];
      return static_cast<double>(scale * std::ldexp(static_cast<double>(random_() >> 11), -53) * 4);
    };
    long double a = field(), b = field();
    if (random_() % 2) a = a * b;
    if (random_() % 3 == 0) b = a / 16 + b;
    if (random_() % 10 == 0) b = 0;
    return {a, b};
  }

 private:
  static constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

  int Small() { return static_cast<int>(random_() % 8); }
  uint16_t Sign(uint16_t e) { return static_cast<uint16_t>(e | (random_() % 2 ? 0x8000 : 0)); }

  long double AnyBits() { return FromBits(static_cast<uint16_t>(random_()), random_()); }

  long double Normal(uint16_t e) { return FromBits(Sign(e), random_() | kIntegerBit); }

  // A normal value whose exponent field is `e`, with some low significand bits cleared.
  long double Near(int e) {
    return FromBits(Sign(static_cast<uint16_t>(e)),
                    (random_() | kIntegerBit) & ~((uint64_t{1} << (random_() % 64)) - 1));
  }

  // A denormal or pseudo-denormal (exponent field 0).
  long double Tiny() {
    uint64_t s = random_() >> (random_() % 64);
    if (random_() % 4 == 0) s |= kIntegerBit;
    return FromBits(Sign(0), s);
  }

  long double Edge() {
    static const uint16_t kExponents[] = {0,      1,      2,      0x3FFE, 0x3FFF,
                                          0x4000, 0x403E, 0x7FFD, 0x7FFE, 0x7FFF};
    static const uint64_t kSignificands[] = {0,
                                             1,
                                             kIntegerBit,
                                             kIntegerBit | 1,
                                             ~uint64_t{0},
                                             uint64_t{1} << 62,
                                             kIntegerBit | uint64_t{1} << 62,
                                             (uint64_t{1} << 62) | 1,
                                             0x7FFFFFFFFFFFFFFF,
                                             kIntegerBit | 0x400};
    const uint16_t e = kExponents[random_() % std::size(kExponents)];
    uint64_t s = kSignificands[random_() % std::size(kSignificands)];
    if (random_() % 4 == 0) s ^= random_() & 0xFFFF;
    return FromBits(Sign(e), s);
  }

  std::mt19937_64 random_;
};

using Generator = Pair (Operands::*)();

struct Kind {
  const char* name;
  Generator next;
};

const Kind kKinds[] = {
    {"random bits", &Operands::RandomBits},     {"edges of every class", &Operands::Edges},
    {"near overflow", &Operands::NearOverflow}, {"denormal boundary", &Operands::DenormalBoundary},
    {"exact half-way", &Operands::HalfWay},     {"the checks' operands", &Operands::CheckOperands},
};

// Runs `check` on every pair of every kind; stops at the first few differences.
void ForEveryPair(uint64_t seed, const std::function<bool(const Pair&, std::string&)>& check) {
  int differences = 0;
  long pairs = 0;
  for (const Kind& kind : kKinds) {
    Operands operands(seed++);
    for (int i = 0; i < kPairsPerKind; ++i) {
      const Pair pair = (operands.*kind.next)();
      std::string detail;
      ++pairs;
      if (!check(pair, detail)) {
        ADD_FAILURE() << kind.name << ": " << Bits(pair.a) << ", " << Bits(pair.b) << ": "
                      << detail;
        if (++differences == 10) return;
      }
    }
  }
  EXPECT_EQ(pairs, static_cast<long>(std::size(kKinds)) * kPairsPerKind);
}

// The hardware's result, computed where the compiler cannot fold it.
template <typename Op>
long double OnX87(long double a, long double b, Op op) {
  volatile long double x = a, y = b;
  return op(x, y);
}

void CompareOperation(const char* name, uint64_t seed, long double (*x87)(long double, long double),
                      SoftExtended (*soft)(SoftExtended, SoftExtended)) {
  SCOPED_TRACE(name);
  ForEveryPair(seed, [&](const Pair& p, std::string& detail) {
    const long double want = OnX87(p.a, p.b, x87);
    const long double got = static_cast<long double>(soft(p.a, p.b));
    if (testing_values::SameBits(want, got)) return true;
    detail = "x87 " + Bits(want) + ", portable " + Bits(got);
    return false;
  });
}

TEST(SoftExtendedAgainstX87, Add) {
  CompareOperation(
      "a + b", 1, [](long double a, long double b) { return a + b; },
      [](SoftExtended a, SoftExtended b) { return a + b; });
}
TEST(SoftExtendedAgainstX87, Subtract) {
  CompareOperation(
      "a - b", 2, [](long double a, long double b) { return a - b; },
      [](SoftExtended a, SoftExtended b) { return a - b; });
}
TEST(SoftExtendedAgainstX87, Multiply) {
  CompareOperation(
      "a * b", 3, [](long double a, long double b) { return a * b; },
      [](SoftExtended a, SoftExtended b) { return a * b; });
}
TEST(SoftExtendedAgainstX87, Divide) {
  CompareOperation(
      "a / b", 4, [](long double a, long double b) { return a / b; },
      [](SoftExtended a, SoftExtended b) { return a / b; });
}

TEST(SoftExtendedAgainstX87, CompareAndNegate) {
  ForEveryPair(5, [](const Pair& p, std::string& detail) {
    volatile long double x = p.a, y = p.b;
    const SoftExtended a = p.a, b = p.b;
    const bool want[] = {x<y, x <= y, x == y, x != y, x> y, x >= y};
    const bool got[] = {a<b, a <= b, a == b, a != b, a> b, a >= b};
    if (!std::equal(std::begin(want), std::end(want), std::begin(got))) {
      detail = "comparisons differ";
      return false;
    }
    if (!testing_values::SameBits(-x, static_cast<long double>(-a)) ||
        !testing_values::SameBits(std::fabs(x), static_cast<long double>(a.Abs()))) {
      detail = "negation differs";
      return false;
    }
    return true;
  });
}

// The store rounds a second time; and a double (a NaN too) widens exactly.
TEST(SoftExtendedAgainstX87, StoreToDoubleAndBack) {
  const auto bitsOf = [](double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
  };
  ForEveryPair(6, [&](const Pair& p, std::string& detail) {
    for (const long double x : {p.a, p.b}) {
      volatile long double v = x;
      const double want = static_cast<double>(v);
      const double got = static_cast<double>(SoftExtended(x));
      if (bitsOf(want) != bitsOf(got)) {
        char text[80];
        std::snprintf(text, sizeof text, "store of %s: x87 %016llX, portable %016llX",
                      Bits(x).c_str(), static_cast<unsigned long long>(bitsOf(want)),
                      static_cast<unsigned long long>(bitsOf(got)));
        detail = text;
        return false;
      }
      volatile double d = want;
      const long double widened = d;
      if (!testing_values::SameBits(widened, static_cast<long double>(SoftExtended(want)))) {
        detail = "widening of " + std::to_string(want);
        return false;
      }
    }
    return true;
  });
}

// Integers of every size, as the conversions make them.
TEST(SoftExtendedAgainstX87, FromIntegers) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t u = random() >> (random() % 64);
    const int64_t s = static_cast<int64_t>(random()) >> (random() % 64);
    ASSERT_TRUE(testing_values::SameBits(static_cast<long double>(u),
                                         static_cast<long double>(SoftExtended(u))))
        << u;
    ASSERT_TRUE(testing_values::SameBits(static_cast<long double>(s),
                                         static_cast<long double>(SoftExtended(s))))
        << s;
  }
}

}  // namespace
