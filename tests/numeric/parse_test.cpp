/*
 * Checks the way from number text to an extended value, and the power tables and scaling step that
 * it rests on. Valid texts go through the function that returns a verdict; invalid ones also go
 * through the one that raises, whose message must quote the text. Results are mostly compared bit
 * for bit, because == takes -0 for 0. Further tests cover very long texts and a zero byte inside
 * the text, and the last ones check each table entry and the order in which the powers are
 * applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/errors.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "numeric/scale.h"
#include "test_values.h"

namespace {

using numeric::Extended;
using numeric::ParseNumberText;
using numeric::TryParseNumberText;
using testing_values::Describe;
using testing_values::Nearest;
using testing_values::SameBits;

// The value is compared by its bits, so a row expecting -0.0 fails on a plain zero.
struct ValidCase {
  const char* text;
  char mark;
  Extended value;
  const char* why;
};

// Values beyond a double's 53 bits as extended values, which a long double literal is not
// everywhere (armhf, ppc64el).
const ValidCase kValid[] = {
    {" 12 ", '.', 12.0L, "leading and trailing spaces"},
    {"00012", '.', 12.0L, "leading zeros"},
    {"+5", '.', 5.0L, "a plus sign"},
    {".", '.', 0.0L, "the mark alone is zero"},
    {".e5", '.', 0.0L, "the mark followed by an exponent"},
    {"-.", '.', -0.0L, "a negative zero"},
    {"-0", '.', -0.0L, "a negative zero"},
    {"5e", '.', 5.0L, "no exponent digits"},
    {"5E+", '.', 5.0L, "a signed exponent without digits"},
    {"1e0000000000000000000005", '.', 100000.0L, "leading zeros of the exponent are read"},
    {"35.", '.', 35.0L, "a trailing mark"},
    {" 8.2e1 ", '.', 82.0L, "an exponent with a fraction"},
    {"1e4932", '.', Nearest("1e4932"), "just inside the extended range"},
    {"1e-4999", '.', 0.0L, "far below the range is zero, and valid"},
    {"1e500", '.', Nearest("1e500"), "an exponent of 500 stops reading exactly at its end"},
    {"3.1415926", '.', numeric::MakeExtended(0xC90FDA6896C24EC5, -62),
     "the pi of the torsion check"},
    {"18446744073709551615", '.', numeric::MakeExtended(0xFFFFFFFFFFFFFFFF, 0),
     "2^64 - 1 is still exact"},
    {"18446744073709551617", '.', 0x1p64L, "2^64 + 1 rounds"},
    {"47,5", ',', 47.5L, "the comma as the mark"},
    {" -,5e1 ", ',', -5.0L, "the comma alone before an exponent"},
};

TEST(ParseNumberText, ValidTexts) {
  for (const ValidCase& c : kValid) {
    // No row expects 1234, so a call that reports success without writing the value is caught,
    // even in the rows that expect zero.
    Extended value = 1234.0L;
    ASSERT_TRUE(TryParseNumberText(c.text, c.mark, value)) << c.why << ": " << c.text;
    EXPECT_TRUE(SameBits(value, c.value)) << c.why << ": \"" << c.text << "\" gave "
                                          << Describe(value) << ", want " << Describe(c.value);
  }
}

// Step by step rounding outside the exact range: each power is applied as its own operation.
TEST(ParseNumberText, RoundsStepByStepOutsideTheExactRange) {
  // 34 splits into 2 + 32, so 1e-34 is 1 / 10^2 / 10^32 with a rounding after each division. A
  // single division by 10^34 could differ in the last bit.
  Extended value;
  ASSERT_TRUE(TryParseNumberText("1e-34", '.', value));
  EXPECT_TRUE(SameBits(value, Extended(1) / 100 / numeric::kMiddlePowersOfTen[0]));
  // All four exponent digits are read here, and it is the scaled result that overflows. That makes
  // the text invalid rather than infinite.
  ASSERT_TRUE(TryParseNumberText("1e4999", '.', value) == false);
  // 1e-4950 lies below the smallest normal value, about 3.4e-4932, but above the smallest
  // subnormal. It is kept as a nonzero value even though its display text is 0.
  ASSERT_TRUE(TryParseNumberText("1e-4950", '.', value));
  EXPECT_EQ(numeric::FieldsOf(value).biasedExponent, 0) << "a subnormal extended value";
  EXPECT_NE(value, 0.0L);
  EXPECT_EQ(numeric::FormatNumberText(value, '.'), "0");
  ASSERT_TRUE(TryParseNumberText("1e4932", '.', value));
  EXPECT_EQ(numeric::FormatNumberText(value, '.'), "1E4932");
}

// No value is listed, since an invalid text has only its verdict and its error message to check.
struct InvalidCase {
  const char* text;
  char mark;
  const char* why;
};

// The exponent reader takes another digit only while the number so far is below 500. In 1e5000 it
// goes 5, 50, 500 and stops, so the last 0 is left over and spoils the text. In 1e4999 it goes 4,
// 49, 499, 4999, and the text fails later by overflow.
const InvalidCase kInvalid[] = {
    {"", '.', "empty"},
    {"   ", '.', "blanks only"},
    {"+-1", '.', "a second sign"},
    {"- 1", '.', "a blank after the sign"},
    {"1 2", '.', "a blank inside the number"},
    {"1,5", '.', "the wrong mark"},
    {"0x10", '.', "no hexadecimal"},
    {"$5", '.', "no currency"},
    {"1.5.2", '.', "a second mark"},
    {"1e5.5", '.', "a fraction in the exponent"},
    {"\t5", '.', "a tab is not a blank"},
    {"\xEF\xBC\x95", '.', "a full-width digit"},
    {"e5", '.', "no mantissa"},
    {"+", '.', "a sign alone"},
    {"1.2e4932", '.', "overflow"},
    {"1e4999", '.', "overflow"},
    {"1e5000", '.', "the exponent stops at 500 and leaves a digit"},
    {"1e-5000", '.', "the same below"},
    {"INF", '.', "no text for infinity"},
    {"nan", '.', "nor NaN"},
    {"1e4933", '.', "overflow just past the range"},
    {"47.5", ',', "the point where the mark is the comma"},
};

TEST(ParseNumberText, InvalidTextsRaiseWithTheTextAsPassed) {
  for (const InvalidCase& c : kInvalid) {
    Extended value;
    EXPECT_FALSE(TryParseNumberText(c.text, c.mark, value)) << c.why << ": \"" << c.text << "\"";
    // ADD_FAILURE records a missing error without leaving the loop, so the remaining rows still
    // run.
    try {
      ParseNumberText(c.text, c.mark);
      ADD_FAILURE() << c.why << ": no error for \"" << c.text << "\"";
    } catch (const numeric::EConvertError& e) {
      EXPECT_EQ(e.Message(),
                std::string("'").append(c.text).append("' is not a valid floating point value"));
    }
  }
}

TEST(ParseNumberText, MessageKeepsBlanks) {
  try {
    ParseNumberText(" 12a ", '.');
    // FAIL returns from the test and does not throw, so the handler below sees only the parser's
    // own error.
    FAIL();
  } catch (const numeric::EConvertError& e) {
    EXPECT_EQ(e.Message(), "' 12a ' is not a valid floating point value");
  }
}

TEST(ParseNumberText, ReadingStopsAtAZeroByte) {
  Extended value;
  // The length is given because a view made from the bare literal would end at the zero byte and
  // hide the abc behind it.
  ASSERT_TRUE(TryParseNumberText(std::string_view("12\0abc", 6), '.', value));
  EXPECT_EQ(value, 12.0L);
}

// A digit's overflow counts even when a long fraction would scale the value back to zero.
TEST(ParseNumberText, OverflowInTheDigitsIsInvalid) {
  Extended value;
  // 5000 nines pass the largest extended value, about 1.19E4932, before the mark is reached. The
  // 6000 fraction digits would then bring the power to -6000, which scales to zero, so the
  // overflow has to be remembered.
  const std::string huge = std::string(5000, '9') + "." + std::string(6000, '0');
  EXPECT_FALSE(TryParseNumberText(huge, '.', value));
  // Here the digits amount to just 1 and the power is -1000001, so the result is a valid positive
  // zero.
  const std::string tiny = "0." + std::string(1000000, '0') + "1";
  ASSERT_TRUE(TryParseNumberText(tiny, '.', value));
  EXPECT_TRUE(SameBits(value, 0.0L));
}

// Length alone decides nothing: a million ones overflow, while a million leading zeros leave the
// sum at 0 until the 7 arrives.
TEST(ParseNumberText, LongTextsReadWhole) {
  Extended value;
  const std::string digits = std::string(1000000, '1');
  EXPECT_FALSE(TryParseNumberText(digits, '.', value)) << "a million digits overflow";
  const std::string zeros = std::string(1000000, '0') + "7";
  ASSERT_TRUE(TryParseNumberText(zeros, '.', value));
  EXPECT_EQ(value, 7.0L);
}

// The small table starts at 10^0, but the middle and large ones start at 10^32 and 10^512, hence
// the index less one. Together they reach 31 + 480 + 4608 = 5119.
TEST(PowersOfTen, EveryEntryIsTheNearestExtended) {
  for (int k = 0; k < 32; ++k) {
    const std::string text = "1e" + std::to_string(k);
    EXPECT_TRUE(SameBits(numeric::kSmallPowersOfTen[k], Nearest(text.c_str()))) << text;
  }
  for (int k = 1; k <= 15; ++k) {
    const std::string text = "1e" + std::to_string(32 * k);
    EXPECT_TRUE(SameBits(numeric::kMiddlePowersOfTen[k - 1], Nearest(text.c_str()))) << text;
  }
  for (int m = 1; m <= 9; ++m) {
    const std::string text = "1e" + std::to_string(512 * m);
    EXPECT_TRUE(SameBits(numeric::kLargePowersOfTen[m - 1], Nearest(text.c_str()))) << text;
  }
}

TEST(ScaleByPowerOfTen, AppliesSmallMiddleLargeInOrder) {
  using numeric::ScaleByPowerOfTen;
  const Extended x = Nearest("1.2345");
  EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, 0), x));
  // 4999 is 7 + 12 * 32 + 9 * 512, which picks entries 7, 11 and 8. The product runs from left to
  // right, so each step rounds in the same order as the scaling; regrouping the factors could
  // change the last bit.
  EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, 4999), x * numeric::kSmallPowersOfTen[7] *
                                                       numeric::kMiddlePowersOfTen[11] *
                                                       numeric::kLargePowersOfTen[8]));
  EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, -34),
                       x / numeric::kSmallPowersOfTen[2] / numeric::kMiddlePowersOfTen[0]));
  // 512 leaves nothing for the small and middle tables. The small step divides by 10^0, which
  // changes no bits, and the middle step drops out.
  EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, -512), x / 1.0L / numeric::kLargePowersOfTen[0]));
  // One past the tables' reach of 5119, a negative power gives zero without any table lookup.
  EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, -5120), 0.0L));
}

}  // namespace
