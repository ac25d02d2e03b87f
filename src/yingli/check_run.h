#pragma once
// The calculations of the pages as data, and one check run away from the window: the five input
// texts of a page go in, the result texts and the verdict come out, exactly as the window would
// show them. The window, the command line, the batch, the report and the help all take what a
// page is from its row of kPages; no part of the program chooses between the pages by name. No
// Qt.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "checks/form_fields.h"
#include "checks/shaft_sizing.h"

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

// A step of the report's calculation. The substitution names its values in braces: an input by
// its option ({D}), a result by its name ({tau_max}), a quantity the check computed on the way
// by its name ({Wp}, kQuantityNames). The result is one such name, shown with its unit.
//   "σ = {F} / {A}", F "5000", A 3239.76742401447 -> "σ = 5000 / 3239.76742401447"
struct StepInfo {
  std::string_view caption;  // 当前应力
  std::string_view formula;  // HTML: σ = F / A
  std::string_view substitution;
  std::string_view result;  // a name, as in the substitution: sigma
  std::string_view unit;
  bool approximate = false;  // the result is shown as "≈ value unit"
};

// An input of the page's sizing: the command line's option and the batch's column, its caption
// in the help (a field of the page's takes the field's caption and unit), where its text goes, and
// the page's field whose form text it has when omitted.
struct SizingOption {
  std::string_view name;
  std::string_view caption;
  std::string checks::SizingInputs::*target;
  std::optional<checks::Field> defaultField;
};

struct PageInfo {
  Page page;
  std::string_view command;   // torsion, axial: the command line's and the batch's name
  std::string_view what;      // what the check is, in the command line's help
  std::string_view tabSheet;  // the page's object name in form1.ui
  std::string_view button;    // the object name of the button that runs its check
  void (*check)(checks::FormFields& form);
  std::array<InputInfo, 5> inputs;
  std::span<const ResultInfo> results;
  bool hasVerdict;
  // The report: its title, the start of its file's name, its steps, its conclusion (HTML, the
  // steps' names in braces; {verdict} and {relation} stand for the verdict and ≤ or >, {|name|}
  // for a result's magnitude) and the assumptions of this page's arithmetic.
  std::string_view reportTitle;
  std::string_view fileName;
  std::span<const StepInfo> steps;
  std::string_view conclusion;
  std::span<const std::string_view> assumptions;
  std::string_view helpSection;  // the anchor of the page's section in the help
  // The sizing of the page's shaft (yingli size torsion): its load and the option of the page's
  // input that holds it, the page's other inputs being D, d, sigma-s and n; the sizing's own
  // options; its report's title and the start of its file's name.
  checks::Load load;
  std::string_view loadOption;
  // What passes the page's check where the page gives no verdict (|F| ≤ [F]); the allowable load
  // the sizing adds where the page shows none, its caption and unit (许用扭矩, N·m).
  std::string_view sizingCriterion;
  std::string_view allowedLoadCaption;
  std::string_view allowedLoadUnit;
  std::span<const SizingOption> sizingOptions;
  std::string_view sizingTitle;
  std::string_view sizingFileName;
  // The sizing's report, in HTML with names in braces: an option's text ({sigma-s}), a result of
  // the recommended shaft ({tau_allow}), its Wp ({Wp}), its allowable load ({allowed}) and the
  // share of it the load uses ({usage}). The steps before the search; the rule of the strength
  // search; what decides one shaft's check, after its D and d ({verdict}: the verdict in its
  // colour; {≥}: ≥ where it passes, < where it fails); the step of the recommended shaft's
  // allowable load; the assumptions of the page's arithmetic.
  std::span<const StepInfo> sizingSteps;
  std::string_view sizingStrength;
  std::string_view sizingShaftLine;
  StepInfo sizingLoadStep;
  std::span<const std::string_view> sizingAssumptions;
};

// The pages in the order of the window's tabs.
std::span<const PageInfo> Pages();
const PageInfo& InfoOf(Page page);
// The page of that command name or tab sheet; none for another name.
const PageInfo* PageCommanded(std::string_view command);
const PageInfo* PageOnTab(std::string_view tabSheet);
// The page whose sizing takes that load.
const PageInfo& PageSizing(checks::Load load);
// The pages' command names: PageCommands() -> "torsion|axial", PageCommands(" or ").
std::string PageCommands(std::string_view between = "|");

// The page's input of that option; the first for an option the page lacks.
const InputInfo& InputOf(const PageInfo& info, std::string_view option);
// Whether the page's sizing has that option.
bool HasSizingOption(const PageInfo& info, std::string_view name);

// The text a field holds when the form opens.
std::string_view DefaultText(checks::Field field);

// The caption of a label or a button of form1.ui by its object name: CaptionOf("Button1") ->
// "开始计算"; empty for a name the form lacks.
std::string_view CaptionOf(std::string_view objectName);

// The names of checks::Quantity in a step's substitution.
inline constexpr std::array<std::string_view, checks::kQuantityCount> kQuantityNames = {"alpha",
                                                                                        "Wp", "A"};

// The verdict as the window's label says it.
inline constexpr std::string_view kSafeText = "设计参数安全";
inline constexpr std::string_view kUnsafeText = "设计参数不安全";

inline std::string_view VerdictText(checks::Verdict verdict) {
  return verdict == checks::Verdict::kSafe ? kSafeText : kUnsafeText;
}

struct CheckRun {
  Page page = Page::kTorsion;
  char mark = '.';                     // the decimal mark of every text of the run
  std::array<std::string, 5> inputs;   // in the order of PageInfo::inputs
  std::array<std::string, 3> results;  // in the order of PageInfo::results
  // Those the check computed before it ended, indexed by checks::Quantity.
  std::array<std::optional<double>, checks::kQuantityCount> quantities;
  std::optional<checks::Verdict> verdict;
  bool failed = false;
  std::string error;  // the error box's text when failed
};

// Runs the page's check on the inputs (texts in the order of PageInfo::inputs, UTF-8, with the
// decimal mark `mark`). An error ends the run as it ends the button's press; run.error then holds
// the error box's text and the results are those the check wrote before it.
void RunCheck(Page page, char mark, CheckRun& run);

// A value of the run by its name in a step: an input's text, a result's text, or a quantity in
// the display's format; empty for a name the page lacks or a value the run did not reach.
std::string ValueNamed(const CheckRun& run, std::string_view name);

}  // namespace yingli
