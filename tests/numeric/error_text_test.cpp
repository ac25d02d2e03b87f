/*
 * Checks the text an error box shows for a message or an exception, and the rule that turns a
 * locale's separator into a one-byte decimal mark. A message goes through the closing full stop
 * rule, while an exception that calls itself a whole sentence bypasses it. The mark is shared
 * state, so its test puts the old one back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "numeric/decimal_mark.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"

namespace {

using numeric::ErrorBoxText;

// The last byte decides: above 0x2E a full stop is added, and an empty text has no such byte and
// stays empty. The byte has to count as unsigned, since a signed reading would sort bytes above
// 0x7F before the full stop.
TEST(ErrorBoxText, AppendsAFullStopAfterBytesAboveIt) {
  struct {
    const char* message;
    const char* text;
  } const cases[] = {
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"Floating point overflow", "Floating point overflow."},
      {"", ""},
      {"ends.", "ends."},
      {"ends/", "ends/."},  // 0x2F sorts after the full stop
      {"ends-", "ends-"},   // 0x2D sorts before it
      {"ends ", "ends "},
      {"ends!", "ends!"},
      {"ends'", "ends'"},
      {"ends,", "ends,"},
      {"ends\n", "ends\n"},
      {"ends 9", "ends 9."},
      {"设计", "设计."},  // the last byte of a multi-byte character is above 0x7F
      {"<b>x</b>", "<b>x</b>."},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

// An error written as a whole sentence of its own, as the checks' impossible shaft is.
class WholeSentence : public numeric::Exception {
 public:
  using numeric::Exception::Exception;
  bool IsWholeSentence() const noexcept override { return true; }
};

TEST(ErrorBoxText, OfAnyError) {
  EXPECT_EQ(ErrorBoxText(numeric::EOverflow()), "Floating point overflow.");
  EXPECT_EQ(ErrorBoxText(numeric::EConvertError("轴")),
            "'轴' is not a valid floating point value.");
  EXPECT_EQ(ErrorBoxText(std::runtime_error("not ours")), "not ours.") << "the same rule";
  EXPECT_EQ(ErrorBoxText(WholeSentence("这样的空心轴不存在。")), "这样的空心轴不存在。")
      << "no stray full stop after the Chinese one";
  EXPECT_EQ(ErrorBoxText(WholeSentence("a")), "a") << "shown as it is, whatever it ends in";
}

TEST(DecimalMark, OneByteSeparatorOrPoint) {
  EXPECT_EQ(numeric::DecimalMarkFromLocale("."), '.');
  EXPECT_EQ(numeric::DecimalMarkFromLocale(","), ',');
  EXPECT_EQ(numeric::DecimalMarkFromLocale(""), '.');
  EXPECT_EQ(numeric::DecimalMarkFromLocale("\xD9\xAB"), '.') << "Arabic decimal separator";
  // EXPECT does not leave the test, so the old mark is restored even when the check in between
  // fails.
  const char before = numeric::DecimalMark();
  numeric::SetDecimalMark(',');
  EXPECT_EQ(numeric::DecimalMark(), ',');
  numeric::SetDecimalMark(before);
}

}  // namespace
