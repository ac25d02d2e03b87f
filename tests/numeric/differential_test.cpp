// The conversions against the plain reference of reference_conversion.h, over a large seeded
// sample of random texts and random extended bit patterns: same verdict, same bits, same
// characters. With the x87 type that checks the fast conversions, with the portable type the
// portable ones; and the x87 build also holds the portable ones against its own.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "numeric/format.h"
#include "numeric/parse.h"
#include "reference_conversion.h"
#include "test_values.h"

namespace {

using numeric::ExtendedFromFields;
using testing_values::Describe;
using testing_values::SameBits;

constexpr int kSamples = 400000;

class RandomText {
 public:
  explicit RandomText(uint64_t seed) : random_(seed) {}

  // Mostly well-formed numbers of every length, with some damage: doubled signs and marks,
  // blanks inside, stray bytes (a zero byte among them), exponents near the ends of the range.
  std::string Next(char mark) {
    if (OneIn(4)) return Plain(mark);
    std::string text;
    text += Blanks();
    if (OneIn(3)) text += OneIn(2) ? '-' : '+';
    if (OneIn(40)) text += OneIn(2) ? '-' : '+';
    text += Digits();
    if (!OneIn(3)) text += mark;
    if (OneIn(50)) text += mark;
    text += Digits();
    if (OneIn(3)) text += Exponent();
    text += Blanks();
    for (int damage = OneIn(8) ? Below(3) + 1 : 0; damage > 0; --damage) {
      const size_t at = static_cast<size_t>(Below(static_cast<int>(text.size()) + 1));
      text.insert(at, 1, StrayByte());
    }
    if (OneIn(100)) text = RandomBytes();
    return text;
  }

  // A clean number of any length up to 40: a fast reader's limits (8, 16, 19 and 32 bytes, a
  // run that fills them) must not show.
  std::string Plain(char mark) {
    const int length = Below(41);
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('0' + Below(10));
    if (length > 0 && OneIn(2)) text[static_cast<size_t>(Below(length))] = mark;
    if (length > 0 && OneIn(4)) text[0] = OneIn(2) ? '-' : '+';
    return text;
  }

 private:
  bool OneIn(int n) { return random_() % static_cast<uint64_t>(n) == 0; }
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

  std::string Blanks() { return std::string(OneIn(5) ? static_cast<size_t>(Below(4)) : 0, ' '); }

  // Lengths around the 8, 16 and 19 digits that matter to a fast reader, and longer.
  std::string Digits() {
    static const int kLengths[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 18, 19, 20, 25};
    int length = kLengths[Below(std::size(kLengths))];
    if (OneIn(30)) length = Below(80);
    std::string digits;
    const char* alphabet = OneIn(4) ? "09" : OneIn(3) ? "0000123456789" : "0123456789";
    const int size = static_cast<int>(std::char_traits<char>::length(alphabet));
    for (int i = 0; i < length; ++i) digits += alphabet[Below(size)];
    return digits;
  }

  std::string Exponent() {
    std::string text(1, OneIn(2) ? 'e' : 'E');
    if (OneIn(2)) text += OneIn(2) ? '-' : '+';
    if (OneIn(4)) text += std::string(static_cast<size_t>(Below(25)), '0');
    static const int kNearTheEnds[] = {4931, 4932, 4933, 4950, 4951, 4965, 4999, 5000, 499, 500,
                                       501,  512,  5119, 5120, 27,   28,   31,   32,   0,   9999};
    int exponent;
    switch (Below(4)) {
      case 0:
        exponent = kNearTheEnds[Below(std::size(kNearTheEnds))];
        break;
      case 1:
        exponent = Below(100000);
        break;
      default:
        exponent = Below(40);
    }
    if (!OneIn(20)) text += std::to_string(exponent);
    return text;
  }

  char StrayByte() {
    static const char kStray[] = {'\0', '\t', 'x', '.', ',', ' ', '+', '-', 'e', '5', '\xA0'};
    return OneIn(4) ? static_cast<char>(random_()) : kStray[Below(std::size(kStray))];
  }

  std::string RandomBytes() {
    std::string text(static_cast<size_t>(Below(40)), ' ');
    for (char& c : text)
      c = OneIn(2) ? "0123456789.,eE+- "[Below(17)] : static_cast<char>(random_());
    return text;
  }

  std::mt19937_64 random_;
};

// The usual marks and some odd ones: a mark that is also a digit, a sign, the exponent letter,
// a blank or a zero byte still has to be read where the mark is read.
char RandomMark(std::mt19937_64& random) {
  static const char kMarks[] = {'.', '.', '.', ',', ',', 'e', ' ', '0', '+', '\0', '\xB7'};
  return kMarks[random() % std::size(kMarks)];
}

TEST(Differential, ParseAgreesWithTheReference) {
  std::mt19937_64 random(77);
  RandomText texts(20261218);
  for (int i = 0; i < kSamples; ++i) {
    const char mark = RandomMark(random);
    const std::string text = texts.Next(mark);
    // Exactly the text's bytes on the heap, so that a sanitizer sees any read past the end.
    const std::unique_ptr<char[]> exact(new char[text.size()]);
    std::copy(text.begin(), text.end(), exact.get());
    const std::string_view view(exact.get(), text.size());

    long double expected = 0.0L;
    numeric::Extended got = 0;
    const bool valid = reference::ParseNumberText(view, mark, expected);
    ASSERT_EQ(numeric::TryParseNumberText(view, mark, got), valid)
        << "\"" << text << "\" with mark '" << mark << "'";
    if (valid) {
      ASSERT_TRUE(SameBits(got, expected))
          << "\"" << text << "\" with mark '" << mark << "': " << Describe(got) << " vs "
          << Describe(expected);
    }
  }
}

// The value nearest to a decimal text, as the reference reads it.
long double ValueOf(const std::string& text) {
  long double value = 0.0L;
  reference::ParseNumberText(text, '.', value);
  return value;
}

// Any 80 bits, so unnormals, NaNs and subnormals come up too; the exponents at the ends of the
// range; half the time an exponent that a field shows in plain form; now and then a value just
// below a power of ten, or one of 15 digits with many zeros among them.
long double RandomValue(std::mt19937_64& random) {
  uint64_t significand = random();
  uint16_t top = static_cast<uint16_t>(random());
  const auto power = [&random]() { return std::to_string(static_cast<int>(random() % 80) - 40); };
  switch (random() % 10) {
    case 0:
      break;
    case 1: {
      static const uint16_t kEnds[] = {0, 1, 2, 0x7FFD, 0x7FFE, 0x7FFF};
      top = static_cast<uint16_t>((top & 0x8000) | kEnds[random() % std::size(kEnds)]);
      break;
    }
    case 2: {
      const long double nines =
          ValueOf("999999999999999" + std::to_string(random() % 1000) + "e" + power());
      return (random() & 1) ? -nines : nines;
    }
    case 3: {
      std::string digits(1, static_cast<char>('1' + random() % 9));
      for (int i = 1; i < 15; ++i)
        digits += (random() & 1) ? '0' : static_cast<char>('0' + random() % 10);
      return ValueOf(digits + "e" + power());
    }
    default:
      significand |= numeric::kIntegerBit;
      top = static_cast<uint16_t>((top & 0x8000) | (numeric::kExtendedBias - 16 + random() % 70));
  }
  return ExtendedFromFields<long double>((top & 0x8000) != 0, static_cast<uint16_t>(top & 0x7FFF),
                                         significand);
}

TEST(Differential, FormatAgreesWithTheReference) {
  std::mt19937_64 random(4242);
  for (int i = 0; i < kSamples; ++i) {
    const long double x = RandomValue(random);
    const char mark = RandomMark(random);
    const std::string expected = reference::FormatNumberText(x, mark);
    ASSERT_EQ(numeric::FormatNumberText(x, mark), expected) << Describe(x);
    char text[numeric::kDisplayBufferSize];
    const size_t length = numeric::FormatNumberText(x, mark, text);
    ASSERT_EQ(std::string(text, length), expected) << Describe(x);

    const reference::DecimalForm want = reference::ToDecimalForm(x);
    const numeric::DecimalForm form = numeric::ToDecimalForm(x);
    ASSERT_EQ(form.negative, want.negative) << Describe(x);
    ASSERT_EQ(form.SignificantDigits(), want.digits) << Describe(x);
    switch (want.kind) {
      case reference::DecimalForm::kInfinity:
        ASSERT_EQ(form.exponent, numeric::DecimalForm::kInfinity) << Describe(x);
        break;
      case reference::DecimalForm::kNaN:
        ASSERT_EQ(form.exponent, numeric::DecimalForm::kNaN) << Describe(x);
        break;
      case reference::DecimalForm::kFinite:
        ASSERT_EQ(form.exponent, want.exponent) << Describe(x);
    }
  }
}

// The reference itself, on texts and values whose results are known.
TEST(Differential, ReferenceKnowsTheExamples) {
  long double value;
  ASSERT_TRUE(reference::ParseNumberText(" 12 ", '.', value));
  EXPECT_EQ(value, 12.0L);
  ASSERT_TRUE(reference::ParseNumberText("18446744073709551617", '.', value));
  EXPECT_EQ(value, 0x1p64L);
  EXPECT_FALSE(reference::ParseNumberText("1e5000", '.', value));
  EXPECT_FALSE(reference::ParseNumberText("1.2e4932", '.', value));
  EXPECT_FALSE(reference::ParseNumberText("+-1", '.', value));
  EXPECT_EQ(reference::FormatNumberText(999999999999999.5L, '.'), "1E15");
  EXPECT_EQ(reference::FormatNumberText(0x1p-681L, '.'), "9.96719495109757E-206");
  EXPECT_EQ(reference::FormatNumberText(std::strtold("0.1234567890123454999", nullptr), ','),
            "0,123456789012346");
  EXPECT_EQ(reference::FormatNumberText(-0.0L, '.'), "0");
}

#if !YINGLI_PORTABLE_EXTENDED
constexpr int kPortableSamples = 1000000;

TEST(PortableAgainstX87, ParseGivesTheSameVerdictAndBits) {
  std::mt19937_64 random(5);
  RandomText texts(20261219);
  for (int i = 0; i < kPortableSamples; ++i) {
    const char mark = RandomMark(random);
    const std::string text = texts.Next(mark);
    long double hardware = 0;
    numeric::SoftExtended portable;
    const bool valid = numeric::TryParseNumberText(text, mark, hardware);
    ASSERT_EQ(numeric::TryParseNumberText(text, mark, portable), valid)
        << "\"" << text << "\" with mark '" << mark << "'";
    if (valid) {
      ASSERT_TRUE(SameBits(static_cast<long double>(portable), hardware))
          << "\"" << text << "\" with mark '" << mark << "': portable "
          << Describe(static_cast<long double>(portable)) << ", x87 " << Describe(hardware);
    }
  }
}

// Every value's text, its decimal form, and the text read back.
TEST(PortableAgainstX87, FormatAndReadBackGiveTheSameTextsAndBits) {
  std::mt19937_64 random(6);
  for (int i = 0; i < kPortableSamples; ++i) {
    const long double x = RandomValue(random);
    const numeric::SoftExtended portable = x;
    const char mark = RandomMark(random);
    const std::string text = numeric::FormatNumberText(x, mark);
    ASSERT_EQ(numeric::FormatNumberText<numeric::SoftExtended>(portable, mark), text)
        << Describe(x);
    const numeric::DecimalForm want = numeric::ToDecimalForm(x);
    const numeric::DecimalForm got = numeric::ToDecimalForm<numeric::SoftExtended>(portable);
    ASSERT_EQ(got.exponent, want.exponent) << Describe(x);
    ASSERT_EQ(got.negative, want.negative) << Describe(x);
    ASSERT_EQ(got.SignificantDigits(), want.SignificantDigits()) << Describe(x);

    long double back = 0;
    numeric::SoftExtended portableBack;
    const bool valid = numeric::TryParseNumberText(text, mark, back);
    ASSERT_EQ(numeric::TryParseNumberText(text, mark, portableBack), valid) << text;
    if (valid) {
      ASSERT_TRUE(SameBits(static_cast<long double>(portableBack), back)) << text;
    }
  }
}
#endif

}  // namespace
