#include "yingli/check_run.h"

#include "checks/checks.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"
#include "yingli/form_defaults.h"

namespace yingli {

namespace {

using checks::Field;

constexpr ResultInfo kTorsionResults[] = {
    {Field::Edit4, "tau_max", "τ<sub>max</sub>", "MPa", "最大扭转切应力"},
    {Field::Edit7, "tau_allow", "[τ]", "MPa", "许用扭转切应力"},
};

constexpr ResultInfo kAxialResults[] = {
    {Field::Edit13, "sigma", "σ", "MPa", "当前应力"},
    {Field::Edit14, "F_allow", "[F]", "N", "许用拉压力"},
    {Field::Edit15, "F_allow_kgf", "[F]", "kgf", "许用拉压力"},
};

constexpr PageInfo kTorsion = {
    Page::kTorsion,
    "torsion",
    {{
        {Field::Edit1, "D", "D", "mm", "圆截面外径D"},
        {Field::Edit2, "d", "d", "mm", "圆截面内径d"},
        {Field::Edit3, "T", "T", "N·m", "所受扭矩"},
        {Field::Edit5, "sigma-s", "σ<sub>s</sub>", "MPa", "材料屈服强度"},
        {Field::Edit6, "n", "n", "", "安全系数"},
    }},
    kTorsionResults,
    true,
};

constexpr PageInfo kAxial = {
    Page::kAxial,
    "axial",
    {{
        {Field::Edit8, "sigma-s", "σ<sub>s</sub>", "MPa", "材料屈服强度"},
        {Field::Edit9, "n", "n", "", "安全系数"},
        {Field::Edit10, "D", "D", "mm", "轴的外径"},
        {Field::Edit11, "d", "d", "mm", "轴的内径"},
        {Field::Edit12, "F", "F", "N", "所受拉压力"},
    }},
    kAxialResults,
    false,
};

// The fields of one run: the inputs set, the results as the check writes them.
class TextForm final : public checks::FormFields {
 public:
  std::array<std::string, checks::kFieldCount> texts;
  std::optional<checks::Verdict> verdict;
  std::array<std::optional<double>, checks::kQuantityCount> quantities;

  std::string FieldText(Field field) const override { return texts[Index(field)]; }
  void SetFieldText(Field field, std::string_view text) override { texts[Index(field)] = text; }
  void ReportVerdict(checks::Verdict v) override { verdict = v; }
  void ClearVerdict() override { verdict.reset(); }
  void ShowQuantity(checks::Quantity quantity, double value) override {
    quantities[static_cast<std::size_t>(quantity)] = value;
  }

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
};

}  // namespace

const PageInfo& InfoOf(Page page) {
  return page == Page::kTorsion ? kTorsion : kAxial;
}

std::string_view DefaultText(Field field) {
  return kFormDefaultTexts[static_cast<std::size_t>(field)];
}

void RunCheck(Page page, CheckRun& run) {
  const PageInfo& info = InfoOf(page);
  // Kept between runs, so that a batch reuses the strings' buffers.
  thread_local TextForm form;
  // The check reads only its page's inputs; its results start empty, as nothing was written.
  for (const ResultInfo& result : info.results)
    form.texts[static_cast<std::size_t>(result.field)].clear();
  form.verdict.reset();
  form.quantities = {};
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    form.texts[static_cast<std::size_t>(info.inputs[i].field)] = run.inputs[i];
  }
  run.page = page;
  run.failed = false;
  run.error.clear();
  try {
    info.page == Page::kTorsion ? checks::TorsionCheck(form) : checks::AxialCheck(form);
  } catch (const numeric::Exception& error) {
    run.failed = true;
    run.error = numeric::ErrorBoxText(error);
    // The check may have stopped half way through a calculation.
    numeric::InitArithmeticEnvironment();
  }
  // The result fields are emptied at the start of the next run: their texts move out, and the
  // buffers of the run's earlier results come back for the next check to write into.
  for (std::size_t i = 0; i < run.results.size(); ++i) {
    if (i < info.results.size()) {
      run.results[i].swap(form.texts[static_cast<std::size_t>(info.results[i].field)]);
    } else {
      run.results[i].clear();
    }
  }
  run.verdict = run.failed ? std::nullopt : form.verdict;
  run.quantities = form.quantities;
}

}  // namespace yingli
