#pragma once
// A sizing's results as rows, in the order the window lists them and the command line prints
// them: the name (the command line's name=value and the JSON key), the caption and unit the
// window shows, the text, and for a check's outcome whether it holds. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "checks/shaft_sizing.h"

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

}  // namespace yingli
