#pragma once
// What the fuzzers share: a check that prints what it saw and aborts (libFuzzer then keeps the
// input as a crash), the decimal mark taken from an input byte, and the properties that every
// display text must have, and the third property: the portable type gives the x87's bits.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numeric/errors.h"
#include "numeric/extended.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "test_values.h"

// The detail is built only when the property fails.
#define FUZZ_REQUIRE(property, detail)                                                  \
  do {                                                                                  \
    if (!(property)) fuzzing::Fail(#property, std::string(detail), __FILE__, __LINE__); \
  } while (0)

namespace fuzzing {

using testing_values::Describe;
using testing_values::SameBits;

[[noreturn]] inline void Fail(const char* property, const std::string& detail, const char* file,
                              int line) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", file, line, property, detail.c_str());
  std::abort();
}

inline char MarkFromByte(unsigned char byte) {
  return (byte & 1) != 0 ? ',' : '.';
}

// The text with the mark replaced by ".", for strtold in the "C" locale. A display text holds
// no "." of its own when the mark is ",".
inline std::string WithPoint(std::string text, char mark) {
  for (char& c : text)
    if (c == mark) c = '.';
  return text;
}

inline bool IsPlainForm(const std::string& text) {
  return text.find_first_of("EIN") == std::string::npos;
}

// Every display text: at most 23 characters; in plain form it reads back as the extended value
// nearest to it (glibc's strtold rounds correctly and is the reference); a finite one reads
// back to a value whose display text is the same text.
inline void CheckDisplayText(const std::string& text, char mark, const std::string& origin) {
  FUZZ_REQUIRE(!text.empty() && text.size() <= static_cast<size_t>(numeric::kMaxDisplayTextLength),
               "\"" + text + "\" from " + origin);
  if (text == "INF" || text == "-INF" || text == "NAN") return;

  numeric::Extended parsed;
  FUZZ_REQUIRE(numeric::TryParseNumberText(text, mark, parsed),
               "\"" + text + "\" does not read back; from " + origin);
  if (IsPlainForm(text)) {
    const numeric::Extended nearest = testing_values::Nearest(WithPoint(text, mark).c_str());
    FUZZ_REQUIRE(SameBits(parsed, nearest), "\"" + text + "\" reads back as " + Describe(parsed) +
                                                ", the nearest is " + Describe(nearest));
  }
  // A text just above the smallest normal value (such as that value's own text,
  // 3.36210314311209E-4932) can read back as a subnormal, and every subnormal shows as "0".
  if (parsed != 0 && numeric::FieldsOf(parsed).biasedExponent == 0) return;
  const std::string again = numeric::FormatNumberText(parsed, mark);
  FUZZ_REQUIRE(again == text, "\"" + text + "\" reads back as " + Describe(parsed) +
                                  ", which shows as \"" + again + "\"; from " + origin);
}

// With the x87 type the portable type must read a text as the x87 does, bit for bit, and give
// every value the same text. With the portable type the code under test is that type already.
inline void CheckPortableReading(std::string_view text, char mark, bool parsed, long double value,
                                 const std::string& context) {
#if YINGLI_PORTABLE_EXTENDED
  (void)text, (void)mark, (void)parsed, (void)value, (void)context;
#else
  numeric::SoftExtended portable;
  FUZZ_REQUIRE(numeric::TryParseNumberText(text, mark, portable) == parsed,
               context + ": the portable type disagrees on whether it is a number");
  if (parsed) {
    FUZZ_REQUIRE(SameBits(static_cast<long double>(portable), value),
                 context + ": portable " + Describe(static_cast<long double>(portable)) + ", x87 " +
                     Describe(value));
  }
#endif
}

inline void CheckPortableText(long double x, char mark, const std::string& text,
                              const std::string& origin) {
#if YINGLI_PORTABLE_EXTENDED
  (void)x, (void)mark, (void)text, (void)origin;
#else
  const std::string portable =
      numeric::FormatNumberText<numeric::SoftExtended>(numeric::SoftExtended(x), mark);
  FUZZ_REQUIRE(portable == text,
               "portable \"" + portable + "\", x87 \"" + text + "\" from " + origin);
#endif
}

}  // namespace fuzzing
