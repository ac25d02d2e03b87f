/*
 * Describes the two pages as constant tables and runs their checks on plain strings, with an
 * in-memory form in place of the window. RunCheck copies a run's inputs into that form, calls the
 * function its page's row points to, which reads and writes through the FormFields interface, and
 * moves the results back into the run. The form is kept per thread, so whatever an earlier run
 * left in it has to be reset before the check starts. ValueNamed then looks up a finished run's
 * values by the names that the tables' steps use in braces.
 */
#include "yingli/check_run.h"

#include "checks/checks.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"
#include "numeric/format.h"
#include "yingli/form_defaults.h"

namespace yingli {

namespace {

using checks::Field;

// A label's or a button's caption in form1.ui; a name the form lacks does not compile.
consteval std::string_view FormCaption(std::string_view name) {
  for (const auto& [object, caption] : kFormCaptions) {
    if (object == name) return caption;
  }
  throw "form1.ui has no caption of that name";
}

// The order is that of CheckRun::results: tau_max goes to results[0], tau_allow to results[1], and
// results[2] stays empty. CheckRun has room for three results, so no page can list more.
constexpr ResultInfo kTorsionResults[] = {
    {Field::Edit4, "tau_max", "τ<sub>max</sub>", FormCaption("Label28"), FormCaption("Label22")},
    {Field::Edit7, "tau_allow", "[τ]", FormCaption("Label27"), FormCaption("Label21")},
};

// Names in braces must match an input's option, a result's name or an entry of kQuantityNames;
// {alpha} and {Wp} are quantities, which have no field of their own. [τ] has to stay last, since
// the sizing's steps are cut from the end of this array. T in N·m divided by Wp in m³ gives Pa,
// hence the division by 10⁶ for MPa.
constexpr StepInfo kTorsionSteps[] = {
    {"内外径之比", "α = d / D（D、d 化为 m：mm / 1000）", "α = ({d} / 1000) / ({D} / 1000)",
     "alpha", ""},
    {"抗扭截面系数", "W<sub>p</sub> = π · D³ · (1 − α⁴) / 16",
     "W<sub>p</sub> = 3.1415926 × ({D} / 1000)³ × (1 − {alpha}⁴) / 16", "Wp", "m³"},
    {"最大扭转切应力", "τ<sub>max</sub> = T / W<sub>p</sub> / 10⁶",
     "τ<sub>max</sub> = {T} / {Wp} / 10⁶", "tau_max", "MPa"},
    {"许用扭转切应力", "[τ] = σ<sub>s</sub> / 2 / n", "[τ] = {sigma-s} / 2 / {n}", "tau_allow",
     "MPa"},
};

// The sizing's first step is the page's last: [τ].
constexpr std::span<const StepInfo> kTorsionSizingSteps = std::span(kTorsionSteps).last(1);

// Adjacent literals join into one sentence and a comma starts the next, so these three lines of
// text are two assumptions. A dropped comma would merge two of them without an error.
constexpr std::string_view kTorsionSizingAssumptions[] = {
    "强度按扭转校核页的计算：π 取 3.1415926，[τ] = σ<sub>s</sub> / 2 / n（第三强度理论），"
    "比较显示的数，|τ<sub>max</sub>| ≤ [τ] 为通过。",
    "刚度的扭转角 θ 用 80 位扩展精度下的 π，按显示的数比较 |θ| ≤ [θ]。",
};

constexpr std::string_view kTorsionAssumptions[] = {
    "许用切应力按最大切应力理论（第三强度理论）取屈服强度的一半再除以安全系数：[τ] = "
    "σ<sub>s</sub> / 2 / n。",
    "本页 π 取 3.1415926（影响应力的第八位有效数字）。",
    "τ<sub>max</sub> 为负表示扭矩反向；判断按其绝对值。",
};

// Both allowable loads have the same symbol and caption; only the name and the unit tell them
// apart, so look them up by name.
constexpr ResultInfo kAxialResults[] = {
    {Field::Edit13, "sigma", "σ", FormCaption("Label11"), FormCaption("Label8")},
    {Field::Edit14, "F_allow", "[F]", FormCaption("Label14"), FormCaption("Label7")},
    {Field::Edit15, "F_allow_kgf", "[F]", FormCaption("Label30"), FormCaption("Label7")},
};

// The last step is marked approximate because it divides by 10 instead of 9.80665: 5000 N becomes
// 500 kgf, where the exact conversion gives about 509.86.
constexpr StepInfo kAxialSteps[] = {
    {"横截面面积", "A = (D · D − d · d) · π / 4", "A = ({D} × {D} − {d} × {d}) × π / 4", "A",
     "mm²"},
    {"当前应力", "σ = F / A", "σ = {F} / {A}", "sigma", "MPa"},
    {"许用拉压力", "[F] = (σ<sub>s</sub> / n) · A", "[F] = ({sigma-s} / {n}) × {A}", "F_allow",
     "N"},
    {"许用拉压力（kgf）", "[F] / 10", "{F_allow} / 10", "F_allow_kgf", "kgf", true},
};

// The sizing's list below takes entry 2, the note on buckling, by its index. Inserting or moving a
// line before it changes what the sizing says.
constexpr std::string_view kAxialAssumptions[] = {
    "本页 π 取 80 位扩展精度下的 π（3.14159265358979324）。",
    "kgf 按 N / 10 换算（1&nbsp;kgf = 9.80665&nbsp;N，故为近似值，窗口中以“≈”表示）。",
    "受压的细长轴还需作稳定性（屈曲）校核，本程序不作。",
};

constexpr std::string_view kAxialSizingAssumptions[] = {
    "强度按拉压校核页的计算（π 取 80 位扩展精度下的 π），该页不下结论，"
    "这里以 |F| ≤ [F]（比较显示的数）为通过。",
    kAxialAssumptions[2],
};

using checks::SizingInputs;

// The section and the series, the same for every load.
constexpr SizingOption kRatioOption = {
    "alpha", "内外径之比 d/D (default 0, a solid shaft)", &SizingInputs::section_text, {}};
// Writes to the same member as the ratio option, so a sizing can hold only one of the two. The
// batch finds a row that fills both by comparing this target.
constexpr SizingOption kBoreOption = {
    "d", "固定内径, mm (instead of --alpha)", &SizingInputs::section_text, {}};
constexpr SizingOption kSeriesOption = {
    "series", "尺寸系列: R40 (default), R20, 1mm, 0.5mm", &SizingInputs::series, {}};

// The order is also the order of the batch's columns, so moving an entry changes the CSV layout.
// The entries with a field have no caption here because they take the field's own, and the batch
// reads their cells even when empty, while an empty cell of the others is skipped.
constexpr SizingOption kTorsionSizing[] = {
    {"T", "", &SizingInputs::load_text, Field::Edit3},
    {"sigma-s", "", &SizingInputs::yield_text, Field::Edit5},
    {"n", "", &SizingInputs::factor_text, Field::Edit6},
    kRatioOption,
    kBoreOption,
    {"G",
     "切变模量, GPa (with --theta-allow: the stiffness is checked)",
     &SizingInputs::shear_modulus_text,
     {}},
    {"theta-allow", "许用扭转角, °/m", &SizingInputs::twist_allow_text, {}},
    kSeriesOption,
};

// There is no G or theta-allow here, so HasSizingOption is false for both on this page and its
// sizing batch has six columns against the torsion page's eight.
constexpr SizingOption kAxialSizing[] = {
    {"F", "", &SizingInputs::load_text, Field::Edit12},
    {"sigma-s", "", &SizingInputs::yield_text, Field::Edit8},
    {"n", "", &SizingInputs::factor_text, Field::Edit9},
    kRatioOption,
    kBoreOption,
    kSeriesOption,
};

// The initialisers are positional and many neighbours are string views, so two swapped entries
// still compile. The order of the inputs is that of CheckRun::inputs and of the batch's columns,
// and it differs by page: inputs[0] is D for torsion but sigma-s for axial. The axial row leaves
// the allowable load's caption and unit empty because its page already shows F_allow.
constexpr PageInfo kPages[] = {
    {
        Page::kTorsion,
        "torsion",
        "the torsion page's check",
        "TabSheet1",
        "Button1",
        checks::TorsionCheck,
        {{
            {Field::Edit1, "D", "D", FormCaption("Label23"), FormCaption("Label16")},
            {Field::Edit2, "d", "d", FormCaption("Label24"), FormCaption("Label17")},
            {Field::Edit3, "T", "T", FormCaption("Label25"), FormCaption("Label20")},
            {Field::Edit5, "sigma-s", "σ<sub>s</sub>", FormCaption("Label26"),
             FormCaption("Label18")},
            {Field::Edit6, "n", "n", "", FormCaption("Label19")},
        }},
        kTorsionResults,
        true,
        "轴的扭转应力校核计算书",
        "扭转校核",
        kTorsionSteps,
        "<p>判据：|τ<sub>max</sub>| ≤ [τ] "
        "时设计参数安全，否则设计参数不安全（比较的是上面显示的数值）。</p>"
        "<p>|τ<sub>max</sub>| = {|tau_max|}&nbsp;MPa&nbsp;&nbsp;{relation}&nbsp;&nbsp;[τ] = "
        "{tau_allow}&nbsp;MPa，结论：{verdict}</p>",
        kTorsionAssumptions,
        "torsion",
        checks::Load::kTorque,
        "T",
        "",
        "许用扭矩",
        FormCaption("Label25"),
        kTorsionSizing,
        "轴的扭转截面设计计算书",
        "扭转截面设计",
        kTorsionSizingSteps,
        "|τ<sub>max</sub>| ≤ [τ]",
        "τ<sub>max</sub> = {tau_max}&nbsp;MPa，[τ] = {tau_allow}&nbsp;MPa，{verdict}",
        {"推荐轴的许用扭矩", "[T] = [τ] · W<sub>p</sub> · 10⁶",
         "[T] = {tau_allow} × {Wp} × 10⁶；|T| / [T] = {usage}&nbsp;%", "allowed", "N·m"},
        kTorsionSizingAssumptions,
    },
    {
        Page::kAxial,
        "axial",
        "the axial page's check",
        "TabSheet2",
        "Button3",
        checks::AxialCheck,
        {{
            {Field::Edit8, "sigma-s", "σ<sub>s</sub>", FormCaption("Label9"),
             FormCaption("Label2")},
            {Field::Edit9, "n", "n", "", FormCaption("Label3")},
            {Field::Edit10, "D", "D", FormCaption("Label10"), FormCaption("Label4")},
            {Field::Edit11, "d", "d", FormCaption("Label12"), FormCaption("Label5")},
            {Field::Edit12, "F", "F", FormCaption("Label13"), FormCaption("Label6")},
        }},
        kAxialResults,
        false,
        "轴的拉压应力计算书",
        "拉压计算",
        kAxialSteps,
        "<p>本页只给出数值，不作安全与否的判断。请比较：所受拉压力 F = {F}&nbsp;N "
        "与许用拉压力 [F] = {F_allow}&nbsp;N（≈ {F_allow_kgf}&nbsp;kgf）。</p>",
        kAxialAssumptions,
        "axial",
        checks::Load::kForce,
        "F",
        "|F| ≤ [F]",
        "",
        "",
        kAxialSizing,
        "轴的拉压截面设计计算书",
        "拉压截面设计",
        {},
        "|F| ≤ [F] = (σ<sub>s</sub> / n) · A",
        "[F] = {F_allow}&nbsp;N {≥} |F|",
        {"推荐轴的载荷比", "|F| / [F] × 100", "|{F}| / {F_allow} × 100", "usage", "%"},
        kAxialSizingAssumptions,
    },
};

static_assert(std::size(kPages) == 2 && kPages[0].page == Page::kTorsion &&
                  kPages[1].page == Page::kAxial,
              "InfoOf indexes the pages by their enumerator");

// The fields of one run: the inputs set, the results as the check writes them.
class TextForm final : public checks::FormFields {
 public:
  // Indexed by Field, with room for the fields of both pages; a run touches only those of its own
  // page.
  std::array<std::string, checks::kFieldCount> texts;
  std::optional<checks::Verdict> verdict;
  // An entry without a value means that the check did not get as far as that quantity.
  std::array<std::optional<double>, checks::kQuantityCount> quantities;
  char mark = '.';

  std::string FieldText(Field field) const override { return texts[Index(field)]; }
  void SetFieldText(Field field, std::string_view text) override { texts[Index(field)] = text; }
  void ReportVerdict(checks::Verdict v) override { verdict = v; }
  void ClearVerdict() override { verdict.reset(); }
  void ShowQuantity(checks::Quantity quantity, double value) override {
    quantities[static_cast<std::size_t>(quantity)] = value;
  }
  char DecimalMark() const override { return mark; }

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
};

}  // namespace

std::span<const PageInfo> Pages() {
  return kPages;
}

const PageInfo& InfoOf(Page page) {
  // No range check: page must be one of the enumerators.
  return kPages[static_cast<std::size_t>(page)];
}

// The match is exact and case-sensitive. The pointer is into the constant table, so it stays valid
// for the whole program.
const PageInfo* PageCommanded(std::string_view command) {
  for (const PageInfo& info : kPages) {
    if (info.command == command) return &info;
  }
  return nullptr;
}

const PageInfo* PageOnTab(std::string_view tabSheet) {
  for (const PageInfo& info : kPages) {
    if (info.tabSheet == tabSheet) return &info;
  }
  return nullptr;
}

// A load that no row has gives the first page, torsion, rather than an error.
const PageInfo& PageSizing(checks::Load load) {
  for (const PageInfo& info : kPages) {
    if (info.load == load) return info;
  }
  return kPages[0];
}

std::string PageCommands(std::string_view between) {
  std::string text;
  for (const PageInfo& info : kPages) {
    // The empty text marks the first name, which works because no command name is empty.
    if (!text.empty()) text += between;
    text += info.command;
  }
  return text;
}

const InputInfo& InputOf(const PageInfo& info, std::string_view option) {
  for (const InputInfo& input : info.inputs) {
    if (input.option == option) return input;
  }
  return info.inputs[0];
}

bool HasSizingOption(const PageInfo& info, std::string_view name) {
  for (const SizingOption& option : info.sizingOptions) {
    if (option.name == name) return true;
  }
  return false;
}

std::string_view DefaultText(Field field) {
  // Relies on the generated defaults being in the order of the Field enumerators.
  return kFormDefaultTexts[static_cast<std::size_t>(field)];
}

// The run-time counterpart of FormCaption: a wrong name gives an empty caption here instead of a
// compile error.
std::string_view CaptionOf(std::string_view objectName) {
  for (const auto& [object, caption] : kFormCaptions) {
    if (object == objectName) return caption;
  }
  return {};
}

void RunCheck(Page page, char mark, CheckRun& run) {
  const PageInfo& info = InfoOf(page);
  // Kept between runs, so that a batch reuses the strings' buffers.
  thread_local TextForm form;
  // The check reads only its page's inputs; its results start empty, as nothing was written.
  for (const ResultInfo& result : info.results)
    form.texts[static_cast<std::size_t>(result.field)].clear();
  // A check that stops early would otherwise leave the previous run's verdict and quantities to be
  // taken for its own.
  form.verdict.reset();
  form.quantities = {};
  form.mark = mark;
  // The inputs are copied, not moved, because Output and ValueNamed read them from the run
  // afterwards. For torsion, inputs[3] goes to Edit5, the field of sigma-s.
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    form.texts[static_cast<std::size_t>(info.inputs[i].field)] = run.inputs[i];
  }
  // Later readers of the run depend on these two: the page tells which names its arrays have, the
  // mark how to write its quantities.
  run.page = page;
  run.mark = mark;
  run.failed = false;
  run.error.clear();
  try {
    // Only numeric errors end as a failed run; another exception leaves this function before the
    // results are moved.
    info.check(form);
  } catch (const numeric::Exception& error) {
    run.failed = true;
    run.error = numeric::ErrorBoxText(error);
    // The check may have stopped half way through a calculation.
    numeric::InitArithmeticEnvironment();
  }
  // The result fields are emptied at the start of the next run: their texts move out, and the
  // buffers of the run's earlier results come back for the next check to write into.
  for (std::size_t i = 0; i < run.results.size(); ++i) {
    // The loop covers all three slots, not just the page's. A run reused for torsion after axial
    // would otherwise keep the old F_allow_kgf in results[2].
    if (i < info.results.size()) {
      run.results[i].swap(form.texts[static_cast<std::size_t>(info.results[i].field)]);
    } else {
      run.results[i].clear();
    }
  }
  // A failed run has no verdict, even if the check reported one before the error. The results and
  // quantities it reached are kept.
  run.verdict = run.failed ? std::nullopt : form.verdict;
  run.quantities = form.quantities;
}

// Searches inputs, then results, then quantities, so a name used twice would give the earlier
// kind. Case matters: D and d are different inputs.
std::string ValueNamed(const CheckRun& run, std::string_view name) {
  const PageInfo& info = InfoOf(run.page);
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    if (info.inputs[i].option == name) return run.inputs[i];
  }
  for (std::size_t i = 0; i < info.results.size(); ++i) {
    if (info.results[i].name == name) return run.results[i];
  }
  for (std::size_t i = 0; i < kQuantityNames.size(); ++i) {
    // A quantity that was not reached is passed over, and the search ends in an empty text.
    if (kQuantityNames[i] != name || !run.quantities[i]) continue;
    // Quantities are kept as numbers, unlike the inputs and results, so they are formatted here
    // with the run's own decimal mark.
    return numeric::FormatNumberText(*run.quantities[i], run.mark);
  }
  return {};
}

}  // namespace yingli
