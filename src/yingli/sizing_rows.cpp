#include "yingli/sizing_rows.h"

#include "yingli/check_run.h"

namespace yingli {

namespace {

using checks::Load;
using checks::ShaftTexts;

// The rows of one shaft as the page checks it; suffix and who name the shaft.
void AddShaft(std::vector<SizingRow>& rows, const checks::SizingInputs& in, const ShaftTexts& s,
              const std::string& suffix, const std::string& who, bool stiffness) {
  rows.push_back({"D" + suffix, who + "外径", "mm", s.outer, {}});
  rows.push_back({"d" + suffix, who + "内径", "mm", s.inner, {}});
  if (in.load == Load::kTorque) {
    rows.push_back({"tau_max" + suffix, who + "最大扭转切应力", "MPa", s.results[0], {}});
    rows.push_back({"tau_allow" + suffix, "许用扭转切应力", "MPa", s.results[1], {}});
    rows.push_back({"verdict" + suffix, who + "强度校核", std::string(),
                    std::string(s.strength ? kSafeText : kUnsafeText), s.strength});
    if (stiffness) {
      rows.push_back({"theta" + suffix, who + "单位长度扭转角", "°/m", s.twist, {}});
      rows.push_back({"stiffness" + suffix, who + "刚度（|θ| ≤ [θ]）", std::string(),
                      s.stiffness ? "满足" : "不满足", s.stiffness});
    }
  } else {
    rows.push_back({"sigma" + suffix, who + "当前应力", "MPa", s.results[0], {}});
    rows.push_back({"F_allow" + suffix, who + "许用拉压力", "N", s.results[1], {}});
    rows.push_back({"F_allow_kgf" + suffix, who + "许用拉压力", "kgf", s.results[2], {}});
    rows.push_back({"strength" + suffix, who + "强度（|F| ≤ [F]）", std::string(),
                    s.strength ? "满足" : "不满足", s.strength});
  }
}

}  // namespace

std::vector<SizingRow> SizingRows(const checks::SizingInputs& in, const checks::SizingResult& r) {
  const bool stiffness = r.stiffness_outer.has_value();
  std::vector<SizingRow> rows;
  rows.push_back({"D_strength", "按强度的最小外径", "mm", r.strength_outer, {}});
  if (stiffness) rows.push_back({"D_stiffness", "按刚度的最小外径", "mm", *r.stiffness_outer, {}});
  rows.push_back({"D_min", "最小外径", "mm", r.smallest_outer, {}});
  AddShaft(rows, in, r.recommended, "_rec", "推荐轴的", stiffness);
  // The axial page shows its allowable force already; the torsion page has no allowable torque.
  if (in.load == Load::kTorque) {
    rows.push_back({"T_allow", "推荐轴的许用扭矩", "N·m", r.allowed_load, {}});
  }
  rows.push_back({"usage", "载荷占许用载荷", "%", r.usage, {}});
  if (r.below) AddShaft(rows, in, *r.below, "_below", "小一档轴的", stiffness);
  return rows;
}

std::vector<std::string> SizingColumns(const PageInfo& info) {
  // A sizing with every part a result can have: a size below, and the stiffness where the load
  // has one.
  checks::SizingInputs in;
  in.load = info.load;
  checks::SizingResult every;
  every.recommended.results.resize(info.results.size());
  every.below = every.recommended;
  if (info.load == Load::kTorque) every.stiffness_outer.emplace();
  std::vector<std::string> names;
  for (const SizingRow& row : SizingRows(in, every)) names.push_back(row.name);
  return names;
}

checks::SizingInputs DefaultSizingInputs(const PageInfo& info, char mark) {
  checks::SizingInputs in;
  in.mark = mark;
  in.load = info.load;
  in.section_text = "0";
  for (const SizingOption& option : info.sizingOptions) {
    if (option.defaultField) in.*option.target = std::string(DefaultText(*option.defaultField));
  }
  return in;
}

void SetSizingOption(checks::SizingInputs& in, const SizingOption& option, std::string_view text) {
  in.*option.target = std::string(text);
  if (option.name == "d") in.section = checks::Section::kInnerDiameter;
}

std::string SizingOptionCaption(const PageInfo& info, const SizingOption& option) {
  if (!option.defaultField) return std::string(option.caption);
  for (const InputInfo& input : info.inputs) {
    if (input.field != *option.defaultField) continue;
    std::string caption(input.caption);
    if (!input.unit.empty()) caption += ", " + std::string(input.unit);
    return caption;
  }
  return std::string(option.caption);
}

}  // namespace yingli
