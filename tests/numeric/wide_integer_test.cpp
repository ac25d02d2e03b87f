/*
 * Checks the 128-bit helpers for multiplying, shifting and dividing against results worked out by
 * hand, then ties division to multiplication over random operands. The tables pick operands that
 * force carries, lost bits and corrected quotient digits, which random values could rarely reach.
 * The closing round trip needs no wider reference type, but it relies on the multiplication that
 * the first table pins down.
 */
#include "numeric/wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using numeric::DivideWide;
using numeric::MultiplyWide;
using numeric::ShiftRightSticky;
using numeric::UInt128;

constexpr uint64_t kAllOnes = ~uint64_t{0};

TEST(UInt128, MultiplyCarriesThroughEveryHalf) {
  struct Case {
    uint64_t a, b;
    // The high half comes first, so {1, 0} is 2^64.
    UInt128 product;
    const char* why;
  };
  const Case cases[] = {
      {kAllOnes, kAllOnes, {kAllOnes - 1, 1}, "the largest product: every partial sum carries"},
      {uint64_t{1} << 63, 2, {1, 0}, "a carry out of the low half alone"},
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}, "32-bit halves, nothing above"},
      {0x100000000, 0x100000000, {1, 0}, "the high halves' product alone"},
      {0x1FFFFFFFF, 0x1FFFFFFFF, {3, 0xFFFFFFFC00000001}, "the middle sum carries twice"},
      {12345, 0, {0, 0}, "zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(MultiplyWide(c.a, c.b), c.product) << c.why;
}

// The lowest result bit also records whether any nonzero bit fell off: 0b1011 shifted by 2 leaves
// 0b10, and the lost 0b11 turns that into 0b11. Counts of 128 and more are legal inputs.
TEST(UInt128, StickyShiftKeepsWhetherAnythingWasLost) {
  struct Case {
    UInt128 m;
    int count;
    UInt128 shifted;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0b1011}, 2, {0, 0b11}, "bits lost set the lowest bit"},
      {{0, 0b1000}, 2, {0, 0b10}, "nothing lost, nothing set"},
      {{1, 0}, 1, {0, uint64_t{1} << 63}, "from the high half into the low"},
      {{1, 1}, 64, {0, 1}, "exactly one half: the low half lost, the high one down"},
      {{0x10, 0}, 68, {0, 1}, "past the half, nothing lost"},
      {{0x10, 1}, 68, {0, 1}, "past the half, the low half lost"},
      {{0x11, 0}, 68, {0, 1}, "past the half, a high bit lost"},
      {{0, 1}, 200, {0, 1}, "everything shifted out, something lost"},
      {{0, 0}, 200, {0, 0}, "zero stays zero"},
      {{5, 6}, 0, {5, 6}, "no shift"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftRightSticky(c.m, c.count), c.shifted) << c.why;
}

TEST(UInt128, DivisionEstimatesAreCorrected) {
  struct Case {
    uint64_t high, low, divisor, quotient, remainder;
    const char* why;
  };
  // Each high half is below its divisor, which keeps the quotient within 64 bits, and each divisor
  // has its top bit set.
  const Case cases[] = {
      {0, 7, uint64_t{1} << 63, 0, 7, "a dividend below the divisor"},
      {1, 0, uint64_t{1} << 63, 2, 0, "2^64 / 2^63"},
      {kAllOnes - 1, kAllOnes, kAllOnes, kAllOnes, kAllOnes - 1,
       "the largest quotient and remainder; each digit's estimate corrected once"},
      {0x8000000000000000, 0, 0x8000000000000001, 0xFFFFFFFFFFFFFFFE, 2,
       "the first digit's estimate one too large"},
      {0x8000000000000000, 0, 0x80000000FFFFFFFF, 0xFFFFFFFE00000005, 0x7FFFFFF900000005,
       "the first digit's estimate two too large"},
  };
  for (const Case& c : cases) {
    uint64_t remainder = 0;
    EXPECT_EQ(DivideWide(c.high, c.low, c.divisor, remainder), c.quotient) << c.why;
    EXPECT_EQ(remainder, c.remainder) << c.why;
  }
}

// quotient * divisor + remainder gives the dividend back, remainder below the divisor: checked
// with the helper's own multiplication, on any machine.
TEST(UInt128, DivisionInvertsMultiplication) {
  // The fixed seed repeats the same operands on each run.
  std::mt19937_64 random(128);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t divisor = random() | uint64_t{1} << 63;
    // Any high half below the divisor, often close to it, where the estimates go wrong.
    const uint64_t high = i % 2 == 0 ? random() % divisor : divisor - 1 - random() % 1024;
    const uint64_t low = random();
    uint64_t remainder = 0;
    const uint64_t quotient = DivideWide(high, low, divisor, remainder);
    // The identity below would also accept a quotient one too small with a remainder too large by
    // the divisor, as 7 = 1 * 3 + 4, so the range is asserted separately.
    ASSERT_LT(remainder, divisor);
    ASSERT_EQ((MultiplyWide(quotient, divisor) + UInt128{0, remainder}), (UInt128{high, low}))
        << std::hex << high << " " << low << " / " << divisor;
  }
}

}  // namespace
