// The sizing on any inputs: the first byte picks the load, the section, the series, the
// stiffness and the decimal mark; the rest are the texts, separated by newlines (load, yield
// strength, safety factor, section, G, [θ]). The sizing either ends with an error of the
// program's own kinds or holds its guarantee: the smallest diameter passes and the text one unit
// lower fails; the recommended shaft passes the page's check and the size below fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/diameter_grid.h"
#include "checks/shaft_sizing.h"
#include "checks/size_series.h"
#include "fuzz_check.h"
#include "numeric/arithmetic.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace {

using checks::Load;
using checks::Section;
using checks::SizingInputs;

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

SizingInputs InputsOf(unsigned char choice, std::string_view rest) {
  SizingInputs in;
  in.load = (choice & 1) != 0 ? Load::kForce : Load::kTorque;
  in.section = (choice & 2) != 0 ? Section::kInnerDiameter : Section::kRatio;
  in.series = checks::AllSizeSeries()[(choice >> 2) & 3].name;
  for (std::string* text : {&in.load_text, &in.yield_text, &in.factor_text, &in.section_text}) {
    *text = NextLine(rest);
  }
  if ((choice & 16) != 0) {
    in.shear_modulus_text = NextLine(rest);
    in.twist_allow_text = NextLine(rest);
  }
  return in;
}

std::string Lower(const std::string& outer) {
  const checks::GridIndex index = checks::IndexOfShown(numeric::ParseNumberText(outer));
  return index == checks::kLowestIndex ? std::string()
                                       : checks::GridText(index - 1, numeric::DecimalMark());
}

std::string InnerOf(const SizingInputs& in, const std::string& outer) {
  if (in.section == Section::kInnerDiameter) return in.section_text;
  return numeric::FormatNumberText(numeric::Multiply(numeric::ParseNumberText(in.section_text),
                                                     numeric::ParseNumberText(outer)));
}

void CheckGuarantee(const SizingInputs& in, const checks::SizingResult& r) {
  const auto check = [&](const std::string& outer) {
    return checks::CheckShaft(in, outer, InnerOf(in, outer));
  };
  const std::string what = in.load_text + " | " + in.yield_text + " | " + in.factor_text + " | " +
                           in.section_text + " | " + in.shear_modulus_text + " | " +
                           in.twist_allow_text + " | " + in.series;
  FUZZ_REQUIRE(check(r.strength_outer).strength, what + " -> " + r.strength_outer);
  const std::string lower = Lower(r.strength_outer);
  FUZZ_REQUIRE(lower.empty() || !check(lower).strength, what + " -> " + lower);
  if (r.stiffness_outer) {
    FUZZ_REQUIRE(check(*r.stiffness_outer).stiffness, what + " -> " + *r.stiffness_outer);
    const std::string below = Lower(*r.stiffness_outer);
    FUZZ_REQUIRE(below.empty() || !check(below).stiffness, what + " -> " + below);
  }
  FUZZ_REQUIRE(r.recommended.inner == InnerOf(in, r.recommended.outer), what);
  FUZZ_REQUIRE(check(r.recommended.outer).Passes(), what + " -> " + r.recommended.outer);
  FUZZ_REQUIRE(!r.below || !check(r.below->outer).Passes(), what + " -> " + r.below->outer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  numeric::InitArithmeticEnvironment();
  const unsigned char choice = data[0];
  // The helpers that check the guarantee read the process-wide mark.
  numeric::SetDecimalMark(fuzzing::MarkFromByte(static_cast<unsigned char>(choice >> 5)));
  SizingInputs in =
      InputsOf(choice, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  in.mark = numeric::DecimalMark();
  checks::SizingResult result;
  try {
    result = checks::SizeShaft(in);
  } catch (const numeric::Exception&) {
    // A number error or what cannot be sized: the error box shows it, nothing is recommended.
    return 0;
  }
  CheckGuarantee(in, result);
  return 0;
}
