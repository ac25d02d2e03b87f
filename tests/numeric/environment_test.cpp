#include <gtest/gtest.h>

#include <cfenv>

#include "../x87_state.h"
#include "numeric/environment.h"

// The SSE unit, which every x86-64 machine has and an i386 build does not assume.
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

using namespace x87_testing;

// What start-up and the error path load: 64-bit precision, round to nearest, every condition
// masked, whatever the unit held before.
TEST(InitArithmeticEnvironment, LoadsExtendedPrecisionOverA53BitWord) {
  if (!kHaveX87) GTEST_SKIP() << "no x87 unit";
  DisturbPrecision();
  ASSERT_EQ(ControlWord() & kPrecisionControl, kPrecision53);
  numeric::InitArithmeticEnvironment();
  EXPECT_EQ(ControlWord() & kPrecisionControl, kPrecision64);
  EXPECT_EQ(ControlWord(), 0x037F);
}

// A check stopped half way may leave a value on the register stack; the next starts with it
// empty.
TEST(InitArithmeticEnvironment, EmptiesTheRegisterStack) {
  if (!kHaveX87) GTEST_SKIP() << "no x87 unit";
  PushOne();
  ASSERT_NE(TagWord(), 0xFFFF);
  numeric::InitArithmeticEnvironment();
  EXPECT_EQ(TagWord(), 0xFFFF);
}

// The SSE unit too: its rounding and its flags are its own.
TEST(InitArithmeticEnvironment, ClearsTheFlagsAndRoundsToNearest) {
  // Soft-float (armel) has neither a rounding mode nor flags to leave behind.
  if (std::fesetround(FE_UPWARD) != 0) GTEST_SKIP() << "no floating-point unit";
  std::feraiseexcept(FE_OVERFLOW);
#if defined(__SSE__)
  _mm_setcsr(_mm_getcsr() | _MM_EXCEPT_INEXACT);
#endif
  numeric::InitArithmeticEnvironment();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__SSE__)
  EXPECT_EQ(_MM_GET_ROUNDING_MODE(), _MM_ROUND_NEAREST);
#endif
}

}  // namespace
