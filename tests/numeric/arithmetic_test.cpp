#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "numeric/arithmetic.h"
#include "numeric/error_text.h"
#include "test_values.h"

namespace {

using namespace numeric;

// The conditions that stop a calculation, and the text of the box each one shows.
struct FailureCase {
  const char* what;
  std::function<void()> operation;
  const char* boxText;
};

TEST(Arithmetic, TrappedConditionsThrowTheirKind) {
  const Extended huge = testing_values::kLargestExtended;
  const FailureCase cases[] = {
      {"non-zero over zero", [] { Divide(1, 0); }, "Floating point division by zero."},
      {"negative over zero", [] { Divide(-1e-300L, 0); }, "Floating point division by zero."},
      {"zero over zero", [] { Divide(0, 0); }, "Invalid floating point operation."},
      {"negative zero over zero", [] { Divide(-0.0L, 0); }, "Invalid floating point operation."},
      {"product past the extended range", [&] { Multiply(huge, 2); }, "Floating point overflow."},
      {"quotient past the extended range", [&] { Divide(huge, 0.5L); }, "Floating point overflow."},
      {"sum past the extended range", [&] { Add(huge, huge); }, "Floating point overflow."},
      {"difference past the extended range", [&] { Subtract(-huge, huge); },
       "Floating point overflow."},
      {"store past the double range", [] { StoreDouble(MakeExtended(1, 1400)); },
       "Floating point overflow."},
      {"store of the extended maximum", [&] { StoreDouble(-huge); }, "Floating point overflow."},
  };
  for (const FailureCase& c : cases) {
    try {
      c.operation();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EMathError& e) {
      EXPECT_EQ(ErrorBoxText(e.Message()), c.boxText) << c.what;
    }
  }
}

// The kinds derive as the error display expects: it drops an EAbort and shows every other
// Exception.
static_assert(std::is_base_of_v<EMathError, EZeroDivide>);
static_assert(std::is_base_of_v<EMathError, EInvalidOp>);
static_assert(std::is_base_of_v<EMathError, EOverflow>);
static_assert(std::is_base_of_v<EMathError, EUnderflow>);
static_assert(std::is_base_of_v<EExternal, EMathError>);
static_assert(std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<Exception, EConvertError>);
static_assert(std::is_base_of_v<Exception, EAbort>);
static_assert(!std::is_base_of_v<EMathError, EConvertError>);

TEST(Arithmetic, EachConditionThrowsItsKind) {
  EXPECT_THROW(Divide(1, 0), EZeroDivide);
  EXPECT_THROW(Divide(0, 0), EInvalidOp);
  EXPECT_THROW(StoreDouble(MakeExtended(1, 1400)), EOverflow);
  EXPECT_EQ(std::string(EUnderflow().what()), "Floating point underflow");
}

TEST(Arithmetic, UnderflowPassesSilently) {
  const Extended tiny = MakeExtended(1, -16000);
  EXPECT_EQ(Multiply(tiny, tiny), 0);
  // 2^-16384: a denormal, 2^61 times the smallest one, 2^-16445.
  EXPECT_EQ(Divide(MakeExtended(1, -16382), 4), ExtendedFromFields(false, 0, uint64_t{1} << 61))
      << "a denormal extended result";
}

// Values outside a double's range and precision are made as extended values, not as long double
// literals: where long double is a double (armhf) or a pair of them (ppc64el) those would be
// rounded to its range first.
// A store rounds to nearest, ties to even, after the result was already rounded to extended.
TEST(StoreDouble, RoundsTwiceAndUnderflowsToSubnormalOrSignedZero) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  struct {
    Extended value;
    double stored;
    const char* why;
  } const cases[] = {
      {Add(1, 0x1p-53L + 0x1p-70L), 1.0, "the sum rounds to a tie first, then to even"},
      {Add(Add(1, 0x1p-53), 0x1p-63), 1.0 + 0x1p-52, "above the tie rounds up"},
      {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), "largest fits"},
      {Multiply(MakeExtended(1, -1074), 1.5), 2 * smallest, "nearest subnormal, ties to even"},
      {MakeExtended(1, -1075), 0.0, "half the smallest subnormal is zero"},
      {-MakeExtended(1, -1075), -0.0, "a zero of the same sign"},
      {Add(MakeExtended(1, -1075), MakeExtended(1, -1100)), smallest, "just above half rounds up"},
      {MakeExtended(1, -16382), 0.0, "far below the double range"},
  };
  for (const auto& c : cases) {
    const double stored = StoreDouble(c.value);
    EXPECT_EQ(stored, c.stored) << c.why;
    EXPECT_EQ(std::signbit(stored), std::signbit(c.stored)) << c.why;
  }
}

}  // namespace
