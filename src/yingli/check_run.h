#pragma once
// One check run away from the window: the five input texts of a page go in, the result texts and
// the torsion page's verdict come out, exactly as the window would show them. The command line,
// the batch and the report all take their texts from here, through the same checks the buttons
// run. No Qt.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "checks/form_fields.h"

namespace yingli {

enum class Page { kTorsion, kAxial };

struct InputInfo {
  checks::Field field;
  std::string_view option;   // the command line's name and the batch's column: --D, D
  std::string_view symbol;   // as the report writes it, in HTML: D, σ<sub>s</sub>
  std::string_view unit;     // as the form shows it; empty for a number without unit
  std::string_view caption;  // the form's caption of the field
};

struct ResultInfo {
  checks::Field field;
  std::string_view name;  // the command line's name=value and the batch's column
  std::string_view symbol;
  std::string_view unit;
  std::string_view caption;
};

struct PageInfo {
  Page page;
  std::string_view command;  // torsion, axial
  std::array<InputInfo, 5> inputs;
  std::span<const ResultInfo> results;
  bool hasVerdict;
};

const PageInfo& InfoOf(Page page);

// The text a field holds when the form opens.
std::string_view DefaultText(checks::Field field);

// The verdict as the window's label says it.
inline constexpr std::string_view kSafeText = "设计参数安全";
inline constexpr std::string_view kUnsafeText = "设计参数不安全";

inline std::string_view VerdictText(checks::Verdict verdict) {
  return verdict == checks::Verdict::kSafe ? kSafeText : kUnsafeText;
}

struct CheckRun {
  Page page = Page::kTorsion;
  std::array<std::string, 5> inputs;   // in the order of PageInfo::inputs
  std::array<std::string, 3> results;  // in the order of PageInfo::results
  // Those the check computed before it ended, indexed by checks::Quantity.
  std::array<std::optional<double>, checks::kQuantityCount> quantities;
  std::optional<checks::Verdict> verdict;
  bool failed = false;
  std::string error;  // the error box's text when failed
};

// Runs the page's check on the inputs (texts in the order of PageInfo::inputs, UTF-8, the
// decimal mark of numeric::DecimalMark()). An error ends the run as it ends the button's press;
// run.error then holds the error box's text and the results are those the check wrote before it.
void RunCheck(Page page, CheckRun& run);

}  // namespace yingli
