// Properties over a large seeded sample of values.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numeric/format.h"
#include "numeric/parse.h"
#include "test_values.h"

namespace {

using numeric::Extended;
using numeric::ExtendedFromFields;
using numeric::FormatNumberText;
using testing_values::Describe;
using testing_values::SameBits;

constexpr int kSamples = 200000;

bool IsPlainForm(const std::string& text) {
  return text.find_first_of("EIN") == std::string::npos;
}

// Random finite values: any sign and significand, exponents over the whole range, but weighted
// toward the magnitudes a field shows in plain form.
Extended RandomValue(std::mt19937_64& random) {
  const uint64_t significand = random() | numeric::kIntegerBit;
  const bool negative = random() & 1;
  int exponent;
  if (random() % 4 == 0) {
    exponent = static_cast<int>(random() % 0x7FFF);
  } else {
    exponent = numeric::kExtendedBias - 16 + static_cast<int>(random() % 70);
  }
  return ExtendedFromFields(negative, static_cast<uint16_t>(exponent), significand);
}

TEST(FormatProperties, NoDisplayTextIsLongerThan23) {
  std::mt19937_64 random(20261217);
  for (int i = 0; i < kSamples; ++i) {
    const Extended x = RandomValue(random);
    const std::string text = FormatNumberText(x, '.');
    ASSERT_LE(text.size(), 23u) << text << " from " << Describe(x);
  }
}

TEST(FormatProperties, PlainTextsReadBackAsTheNearestExtended) {
  std::mt19937_64 random(4914);
  int plain = 0;
  for (int i = 0; i < kSamples; ++i) {
    const std::string text = FormatNumberText(RandomValue(random), '.');
    if (!IsPlainForm(text)) continue;
    ++plain;
    const Extended parsed = numeric::ParseNumberText(text, '.');
    const Extended nearest = testing_values::Nearest(text.c_str());
    ASSERT_TRUE(SameBits(parsed, nearest))
        << text << ": " << Describe(parsed) << " vs " << Describe(nearest);
  }
  EXPECT_GT(plain, kSamples / 2);
}

// A display text reads back to a value whose display text is the same text.
TEST(FormatProperties, DisplayTextsAreStableUnderParseAndFormat) {
  std::mt19937_64 random(1332);
  for (int i = 0; i < kSamples; ++i) {
    const std::string text = FormatNumberText(RandomValue(random), '.');
    Extended parsed;
    ASSERT_TRUE(numeric::TryParseNumberText(text, '.', parsed)) << text;
    ASSERT_EQ(FormatNumberText(parsed, '.'), text);
  }
}

}  // namespace
