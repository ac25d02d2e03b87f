#pragma once
// A sizing's results as rows, in the order the window lists them and the command line prints
// them: the name (the command line's name=value and the JSON key), the caption and unit the
// window shows, the text, and for a check's outcome whether it holds. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "checks/shaft_sizing.h"
#include "yingli/check_run.h"

namespace yingli {

struct SizingRow {
  std::string name;     // D_rec, tau_max_below
  std::string caption;  // 推荐外径
  std::string unit;     // mm; empty for a number without unit or a verdict
  std::string text;
  std::optional<bool> holds;  // set for a check's outcome: green when it holds, red when not
};

std::vector<SizingRow> SizingRows(const checks::SizingInputs& inputs,
                                  const checks::SizingResult& result);

// The names of every row a sizing of the page's load can have, in their order: the batch's
// result columns.
std::vector<std::string> SizingColumns(const PageInfo& info);

// A sizing of the page's load with every option as when omitted: the form's texts of the load,
// the yield strength and the safety factor, a solid shaft, the R40 series, no stiffness.
checks::SizingInputs DefaultSizingInputs(const PageInfo& info, char mark);

// Gives the option its text; "d" makes the section a fixed inner diameter.
void SetSizingOption(checks::SizingInputs& inputs, const SizingOption& option,
                     std::string_view text);

// The option's caption in the help: a page's field's caption and unit, or its own.
std::string SizingOptionCaption(const PageInfo& info, const SizingOption& option);

}  // namespace yingli
