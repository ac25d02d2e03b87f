/*
 * Checks the way from an extended value to its display text, and the decimal form of sign, digits
 * and exponent for a few values. The table pins down where plain form gives way to scientific, how
 * 15 digits are rounded, and what zeros, infinities and NaNs show. Values come from literals, from
 * the nearest extended value of a decimal text, or from raw fields where the bit pattern itself
 * matters. The mark is passed to each call, so the tests set no shared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/format.h"
#include "test_values.h"

namespace {

using numeric::Extended;
using numeric::FormatNumberText;
using testing_values::Nearest;

// The expected text is compared character for character; the reason is printed only when a row
// fails.
struct FormatCase {
  Extended value;
  const char* text;
  const char* why;
};

// Two rows depend on steps that are easy to lose. For 0.1234567890123454999 a single rounding to
// 15 digits would end in 345; going through 18 digits gives 123456789012345500, whose 16th digit 5
// rounds it up to 346. For 2^-681 the reference's estimate is floor(-681 * 19728 / 65536) + 1 =
// -204, but the scaled integer then has only 17 digits, so E drops to -205 and the text shows
// E-206.
const FormatCase kFormatCases[] = {
    {47.5L, "47.5", "plain, one decimal"},
    {-2.5L, "-2.5", "a negative value starts with a minus"},
    {100.0L, "100", "no trailing mark or zeros"},
    {0.5L, "0.5", "a leading zero before the mark"},
    {0.0L, "0", "zero"},
    {-0.0L, "0", "a negative zero is not negative"},
    {Nearest("0.0001"), "0.0001", "the smallest plain magnitude"},
    {Nearest("0.000123"), "0.000123", "zeros after the mark"},
    {Nearest("0.00001"), "1E-5", "below 0.0001 is scientific"},
    {Nearest("0.00009999"), "9.999E-5", "scientific with a fraction"},
    {1e14L, "100000000000000", "15 integer digits stay plain"},
    {123456789012345.0L, "123456789012345", "15 digits exactly"},
    {Nearest("123456789012345.6"), "123456789012346", "rounded at the 16th digit"},
    {1e15L, "1E15", "16 integer digits are scientific"},
    {Nearest("999999999999999.4"), "999999999999999", "rounded down, stays plain"},
    {999999999999999.5L, "1E15", "the 15-digit rounding carries into a 16th digit"},
    {123456789012345678.0L, "1.23456789012346E17", "no plus sign in the exponent"},
    {0x1p63L, "9.22337203685478E18", "2^63"},
    {Nearest("1234567.1234567891"), "1234567.12345679", "15 significant digits in all"},
    {12345678901234.5L, "12345678901234.5", "a half in the 15th digit"},
    {1.0L / 3.0L, "0.333333333333333", "1/3"},
    {2.0L / 3.0L, "0.666666666666667", "2/3 rounds up"},
    {static_cast<double>(0.1 + 0.2), "0.3", "0.1 + 0.2 as doubles shows as 0.3"},
    {Nearest("0.1234567890123454999"), "0.123456789012346",
     "18 digits first (…5455), then the 16th rounds up"},
    {Nearest("1.5e-100"), "1.5E-100", "a small scientific value"},
    {Nearest("1e-310"), "1E-310", "an extended value below the double range"},
    {static_cast<double>(Nearest("1e-310")), "9.99999999999997E-311", "a subnormal double"},
    {0x1p-681L, "9.96719495109757E-206", "the estimate of E is one too large"},
    {0x1p-1074L, "4.94065645841247E-324", "the smallest subnormal double"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308", "the largest double"},
    {testing_values::kLargestExtended, "1.18973149535723E4932", "the largest extended"},
    {numeric::ExtendedFromFields(false, 0, uint64_t{1} << 62), "0",
     "a subnormal extended value (2^-16383) shows as zero"},
    {std::numeric_limits<long double>::infinity(), "INF", "infinity"},
    {-std::numeric_limits<long double>::infinity(), "-INF", "negative infinity"},
    {std::numeric_limits<long double>::quiet_NaN(), "NAN", "NaN"},
    {-std::numeric_limits<long double>::quiet_NaN(), "NAN", "a NaN is never negative"},
    {Nearest("0.00009999999999999999999"), "0.0001", "E is taken after rounding"},
    {-Nearest("1.23456789012345e-4000"), "-1.23456789012345E-4000", "the longest text, 23"},
};

TEST(FormatNumberText, ExamplesWithPoint) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(FormatNumberText(c.value, '.'), c.text)
        << c.why << ": " << testing_values::Describe(c.value);
  }
}

// The mark replaces the point in plain and in scientific form alike, also where zeros follow it.
TEST(FormatNumberText, UsesTheGivenMark) {
  EXPECT_EQ(FormatNumberText(47.5L, ','), "47,5");
  EXPECT_EQ(FormatNumberText(Nearest("0.000123"), ','), "0,000123");
  EXPECT_EQ(FormatNumberText(Nearest("1.5e-100"), ','), "1,5E-100");
}

// Bit patterns that no arithmetic makes still get a text.
TEST(FormatNumberText, OddBitPatterns) {
  using numeric::ExtendedFromFields;
  // Fields are sign, biased exponent and significand. The unnormal row is 2^62 * 2^(16383 - 16383
  // - 63) = 2^-1, hence 0.5. The pseudo-zero has its sign set and still shows no minus.
  struct {
    Extended value;
    const char* text;
    const char* why;
  } const cases[] = {
      {ExtendedFromFields(true, 0x7FFF, 0), "-INF", "integer bit clear at the top exponent"},
      {ExtendedFromFields(false, 0x7FFF, 0x4000000000000000), "INF", "pseudo-NaN reads as INF"},
      {ExtendedFromFields(false, 0x7FFF, 0xC000000000000001), "NAN", "a quiet NaN"},
      {ExtendedFromFields(false, 0, 0x8000000000000000), "0", "pseudo-denormal"},
      {ExtendedFromFields(false, 16383, 0x4000000000000000), "0.5", "unnormal: the value counts"},
      {ExtendedFromFields(true, 5, 0), "0", "pseudo-zero"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumberText(c.value, '.'), c.text) << c.why;
}

// For infinity and NaN the exponent holds a marker instead of a power, so it has to be tested
// before the digits are used.
TEST(ToDecimalForm, SpecialValues) {
  const numeric::DecimalForm inf = numeric::ToDecimalForm(-INFINITY);
  EXPECT_EQ(inf.exponent, numeric::DecimalForm::kInfinity);
  EXPECT_TRUE(inf.negative);
  EXPECT_EQ(inf.SignificantDigits(), "");
  const numeric::DecimalForm nan = numeric::ToDecimalForm(NAN);
  // The cast compares the low 16 bits, so a marker stored as a negative number matches too.
  EXPECT_EQ(static_cast<uint16_t>(nan.exponent), 0x8000);
  EXPECT_FALSE(nan.negative);
  const numeric::DecimalForm form = numeric::ToDecimalForm(-47.5L);
  // The mark stands after this many digits: 0.475 * 10^2 is 47.5. Scientific text therefore shows
  // the exponent less one.
  EXPECT_EQ(form.exponent, 2);
  EXPECT_TRUE(form.negative);
  EXPECT_EQ(form.SignificantDigits(), "475");
  // Trailing zeros are not counted, though up to 15 digits are kept.
  EXPECT_EQ(form.count, 3);
}

}  // namespace
