/*
 * Turns a sizing's result into one flat, ordered list of named rows, and a page's table of options
 * into sizing inputs and help captions. SizingRows alone fixes the names and their order, and
 * SizingColumns gets its list by running it on a made-up result with the optional parts filled in,
 * so a row added there reaches the columns by itself. Inputs are built in two steps:
 * DefaultSizingInputs fills the texts, then SetSizingOption overwrites single ones through the
 * same member pointers.
 */
#include "yingli/sizing_rows.h"

#include "yingli/check_run.h"

namespace yingli {

namespace {

using checks::ShaftTexts;

// The rows of one shaft as the page checks it: its diameters, the page's results, and whether it
// passes; suffix and who name the shaft.
void AddShaft(std::vector<SizingRow>& rows, const PageInfo& page, const ShaftTexts& s,
              const std::string& suffix, const std::string& who, bool stiffness) {
  rows.push_back({"D" + suffix, who + "外径", "mm", s.outer, {}});
  rows.push_back({"d" + suffix, who + "内径", "mm", s.inner, {}});
  // Result texts are matched to the page's results by position, so s.results must hold at least as
  // many entries as page.results.
  for (std::size_t i = 0; i < page.results.size(); ++i) {
    const ResultInfo& result = page.results[i];
    rows.push_back({std::string(result.name) + suffix,
                    who + std::string(result.caption),
                    std::string(result.unit),
                    s.results[i],
                    {}});
  }
  if (page.hasVerdict) {
    rows.push_back({"verdict" + suffix, who + "强度校核", std::string(),
                    std::string(s.strength ? kSafeText : kUnsafeText), s.strength});
  } else {
    rows.push_back({"strength" + suffix, who + "强度（" + std::string(page.sizingCriterion) + "）",
                    std::string(), s.strength ? "满足" : "不满足", s.strength});
  }
  if (stiffness) {
    rows.push_back({"theta" + suffix, who + "单位长度扭转角", "°/m", s.twist, {}});
    rows.push_back({"stiffness" + suffix, who + "刚度（|θ| ≤ [θ]）", std::string(),
                    s.stiffness ? "满足" : "不满足", s.stiffness});
  }
}

}  // namespace

std::vector<SizingRow> SizingRows(const checks::SizingInputs& in, const checks::SizingResult& r) {
  // The result decides whether stiffness rows appear, not the load: a torque sized without G and
  // [θ] has none.
  const bool stiffness = r.stiffness_outer.has_value();
  std::vector<SizingRow> rows;
  rows.push_back({"D_strength", "按强度的最小外径", "mm", r.strength_outer, {}});
  if (stiffness) rows.push_back({"D_stiffness", "按刚度的最小外径", "mm", *r.stiffness_outer, {}});
  rows.push_back({"D_min", "最小外径", "mm", r.smallest_outer, {}});
  const PageInfo& page = PageSizing(in.load);
  AddShaft(rows, page, r.recommended, "_rec", "推荐轴的", stiffness);
  if (!page.allowedLoadCaption.empty()) {
    rows.push_back({std::string(page.loadOption) + "_allow",
                    "推荐轴的" + std::string(page.allowedLoadCaption),
                    std::string(page.allowedLoadUnit),
                    r.allowed_load,
                    {}});
  }
  rows.push_back({"usage", "载荷占许用载荷", "%", r.usage, {}});
  if (r.below) AddShaft(rows, page, *r.below, "_below", "小一档轴的", stiffness);
  return rows;
}

std::vector<std::string> SizingColumns(const PageInfo& info) {
  // A sizing with every part a result can have: a size below, and the stiffness where the load
  // has one.
  checks::SizingInputs in;
  in.load = info.load;
  checks::SizingResult every;
  // AddShaft indexes these texts, so they must exist even though empty; the copy into below comes
  // after, to have them too.
  every.recommended.results.resize(info.results.size());
  every.below = every.recommended;
  // Only the presence counts here: the empty text ends up in a row whose name alone is read.
  if (HasSizingOption(info, "G")) every.stiffness_outer.emplace();
  std::vector<std::string> names;
  for (const SizingRow& row : SizingRows(in, every)) names.push_back(row.name);
  return names;
}

checks::SizingInputs DefaultSizingInputs(const PageInfo& info, char mark) {
  checks::SizingInputs in;
  in.mark = mark;
  in.load = info.load;
  // Zero is a solid shaft whether it is read as a ratio or as an inner diameter.
  in.section_text = "0";
  for (const SizingOption& option : info.sizingOptions) {
    if (option.defaultField) in.*option.target = std::string(DefaultText(*option.defaultField));
  }
  return in;
}

void SetSizingOption(checks::SizingInputs& in, const SizingOption& option, std::string_view text) {
  in.*option.target = std::string(text);
  // The text alone does not tell a ratio from a diameter, so the kind has to change together with
  // it.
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
