/*
 * Finds the smallest outer diameter whose texts pass the page's check, then a size of a series.
 * SizeShaft validates the inputs, estimates a starting diameter in closed form, searches the grid
 * by strength and, when asked, by stiffness, and walks the series from the larger result. Each
 * trial turns a grid index into texts, runs the check on an in-memory form and compares values as
 * shown, so rounding counts as it does on the page. A table supplies what differs between torque
 * and force.
 */
#include "checks/shaft_sizing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "checks/diameter_grid.h"
#include "checks/field_io.h"
#include "checks/size_series.h"
#include "numeric/arithmetic.h"
#include "numeric/environment.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace checks {

using numeric::Abs;
using numeric::Divide;
using numeric::Extended;
using numeric::MakeExtended;
using numeric::Multiply;
using numeric::ParseNumberText;
using numeric::StoreDouble;
using numeric::Subtract;

namespace {

// LoadPage::allowable is a position in these lists, so index 1 has to stay the allowable result:
// Edit7 here, Edit14 for the force.
constexpr Field kTorsionResults[] = {Field::Edit4, Field::Edit7};
constexpr Field kAxialResults[] = {Field::Edit13, Field::Edit14, Field::Edit15};

constexpr LoadPage kLoadPages[] = {
    {
        .load = Load::kTorque,
        .check = TorsionCheck,
        .outer = Field::Edit1,
        .inner = Field::Edit2,
        .load_field = Field::Edit3,
        .yield = Field::Edit5,
        .factor = Field::Edit6,
        .results = kTorsionResults,
        .allowable = 1,
        .verdict = true,
        .yield_share = 2,
        .load_by_polar_modulus = true,
        .k = 16000,
        .power = 4,
        .root = 3,
        .twist = true,
        .zero_load = "所受扭矩为零：任何外径都能通过校核，无需设计。",
        .no_allowable = "许用切应力[τ]不大于零：任何外径都不能通过校核。",
    },
    {
        .load = Load::kForce,
        .check = AxialCheck,
        .outer = Field::Edit10,
        .inner = Field::Edit11,
        .load_field = Field::Edit12,
        .yield = Field::Edit8,
        .factor = Field::Edit9,
        .results = kAxialResults,
        .allowable = 1,
        .verdict = false,
        .yield_share = 1,
        .load_by_polar_modulus = false,
        .k = 4,
        .power = 2,
        .root = 2,
        .twist = false,
        .zero_load = "所受拉压力为零：任何外径都能通过校核，无需设计。",
        .no_allowable = "许用应力[σ]不大于零：任何外径都不能通过校核。",
    },
};

static_assert(kLoadPages[0].load == Load::kTorque && kLoadPages[1].load == Load::kForce,
              "LoadPageOf indexes the rows by their load");

// pi rounded to extended: the angle of twist is no page's, and takes the full constant.
constexpr Extended kPi = MakeExtended(0xC90FDAA22168C235, -62);

// A search or a walk along a series that needs more steps than this has met a check that is
// not monotonic in the diameter; it stops rather than loop.
constexpr int kMostSteps = 1000;

// The fields of one page check, as the window's form would hold them.
class PageForm final : public FormFields {
 public:
  std::array<std::string, kFieldCount> texts;
  // Stays empty when the check throws before reporting; an empty optional never equals kSafe, so
  // such a run counts as failed.
  std::optional<Verdict> verdict;
  std::optional<double> polar_modulus;

  std::string FieldText(Field field) const override { return texts[Index(field)]; }
  void SetFieldText(Field field, std::string_view text) override { texts[Index(field)] = text; }
  void ReportVerdict(Verdict v) override { verdict = v; }
  void ClearVerdict() override { verdict.reset(); }
  void ShowQuantity(Quantity quantity, double value) override {
    if (quantity == Quantity::kPolarModulus) polar_modulus = value;
  }
  char DecimalMark() const override { return mark; }
  std::string& operator[](Field field) { return texts[Index(field)]; }
  char mark = '.';

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
};

std::string Text(Extended value, char mark) {
  return numeric::FormatNumberText(value, mark);
}

// One filled text is enough to count as checked; Validate then rejects the half-filled pair
// instead of dropping the stiffness unnoticed.
bool StiffnessChecked(const SizingInputs& in) {
  return LoadPageOf(in.load).twist &&
         !(in.shear_modulus_text.empty() && in.twist_allow_text.empty());
}

// The page's check; its polar section modulus comes out for the allowable torque.
ShaftTexts RunPage(const SizingInputs& in, const std::string& outer, const std::string& inner,
                   std::optional<double>* polar_modulus) {
  const LoadPage& page = LoadPageOf(in.load);
  PageForm form;
  form.mark = in.mark;
  ShaftTexts shaft{outer, inner, {}, {}, false, true};
  form[page.outer] = outer;
  form[page.inner] = inner;
  form[page.load_field] = in.load_text;
  form[page.yield] = in.yield_text;
  form[page.factor] = in.factor_text;
  try {
    page.check(form);
    // Equality passes: a force of -5000 against an [F] shown as 5000 gives 5000 < 5000, which is
    // false, and so a pass.
    shaft.strength = page.verdict ? form.verdict == Verdict::kSafe
                                  : !(ParseNumberText(form[page.results[page.allowable]], in.mark) <
                                      Abs(ParseNumberText(in.load_text, in.mark)));
  } catch (const numeric::Exception&) {
    // A diameter the check cannot compute is a failed trial, not an error: on the torsion page, a
    // fixed d of 40 with D = 35 throws EImpossibleShaft, and the search moves on upwards.
    shaft.strength = false;
    numeric::InitArithmeticEnvironment();
  }
  for (const Field field : page.results) shaft.results.push_back(form[field]);
  if (polar_modulus) *polar_modulus = form.polar_modulus;
  return shaft;
}

// θ = T / (G · 10⁹) / Ip · 180 / π in °/m, Ip = π · D⁴ · (1 − α⁴) / 32 in m⁴, D and d read as the
// torsion page reads them.
Extended AngleOfTwist(const SizingInputs& in, const std::string& outer, const std::string& inner) {
  // The same divisions and roundings to double as in the torsion check, so both work on identical
  // D and d. A solid shaft with D = 50, T = 1000 and G = 80 has Ip ≈ 6.136E-7 m⁴ and twists about
  // 1.167 °/m.
  const double D = StoreDouble(Divide(StoreDouble(ParseNumberText(outer, in.mark)), 1000));
  const double d = StoreDouble(Divide(StoreDouble(ParseNumberText(inner, in.mark)), 1000));
  const double alpha = StoreDouble(Divide(d, D));
  Extended q = Multiply(alpha, alpha);
  q = Multiply(q, q);
  Extended p = Multiply(kPi, D);
  p = Multiply(p, D);
  p = Multiply(p, D);
  p = Multiply(p, D);
  const double Ip = StoreDouble(Divide(Multiply(Subtract(1, q), p), 32));
  const double G = StoreDouble(ParseNumberText(in.shear_modulus_text, in.mark));
  Extended theta =
      Divide(StoreDouble(ParseNumberText(in.load_text, in.mark)), Multiply(G, 1000000000));
  theta = Divide(theta, Ip);
  theta = Multiply(theta, 180);
  return Divide(theta, kPi);
}

void CheckStiffness(const SizingInputs& in, ShaftTexts& shaft) {
  if (!StiffnessChecked(in)) return;
  // Set before the arithmetic, so that an exception leaves the stiffness failed.
  shaft.stiffness = false;
  try {
    shaft.twist = Text(AngleOfTwist(in, shaft.outer, shaft.inner), in.mark);
    // The angle is read back from its text, so the limit meets the number as shown; the sign is
    // dropped because a negative torque twists just as far.
    shaft.stiffness = !(ParseNumberText(in.twist_allow_text, in.mark) <
                        Abs(ParseNumberText(shaft.twist, in.mark)));
  } catch (const numeric::Exception&) {
    shaft.twist.clear();
    numeric::InitArithmeticEnvironment();
  }
}

// The inner diameter typed beside an outer one: α · D in the display format, or the fixed d.
std::string InnerText(const SizingInputs& in, const std::string& outer) {
  // A ratio's product is rounded to display text before the check reads it, so the d tested is
  // exactly the d reported: α = 0.8 beside D = 50 gives 40.
  if (in.section == Section::kInnerDiameter) return in.section_text;
  return Text(Multiply(ParseNumberText(in.section_text, in.mark), ParseNumberText(outer, in.mark)),
              in.mark);
}

ShaftTexts CheckAt(const SizingInputs& in, GridIndex index,
                   std::optional<double>* polar_modulus = nullptr) {
  const std::string outer = GridText(index, in.mark);
  ShaftTexts shaft = RunPage(in, outer, InnerText(in, outer), polar_modulus);
  CheckStiffness(in, shaft);
  return shaft;
}

[[noreturn]] void BeyondArithmetic() {
  throw ESizingError(
      "所需外径超出了运算所能表示的范围（1E-300 mm 至 9.99999999999999E307 mm）："
      "请检查载荷与材料数据。");
}

// The smallest grid text that passes, the one before it failing: gallop from the estimate to
// a failing and a passing text, then bisect between them.
GridIndex SmallestPassing(const std::function<bool(GridIndex)>& passes, GridIndex start) {
  // Once the gallop ends, passing is an index that passed and failing one that failed; the
  // predicate must change only once along the grid. With start 100 and the true answer 94, the
  // steps try 99, 97 and 93, which fails; bisecting between 93 and 97 tries 95, then 94, and
  // returns 94.
  GridIndex failing = start;
  GridIndex passing = start;
  GridIndex step = 1;
  if (passes(start)) {
    for (;;) {
      if (passing == kLowestIndex) BeyondArithmetic();
      const GridIndex next = std::max(kLowestIndex, passing - step);
      if (!passes(next)) {
        failing = next;
        break;
      }
      passing = next;
      step *= 2;
    }
  } else {
    for (;;) {
      if (failing == kHighestIndex) BeyondArithmetic();
      const GridIndex next = std::min(kHighestIndex, failing + step);
      if (passes(next)) {
        passing = next;
        break;
      }
      failing = next;
      step *= 2;
    }
  }
  while (passing - failing > 1) {
    const GridIndex middle = failing + (passing - failing) / 2;
    (passes(middle) ? passing : failing) = middle;
  }
  // The index just below has been tried and has failed, so callers may use the result minus one as
  // a valid index.
  return passing;
}

// Where the closed forms put the diameter, in mm; only a start for the search.
struct Estimates {
  double strength;
  double stiffness;
};

Estimates Estimate(const SizingInputs& in, double allowable) {
  const LoadPage& page = LoadPageOf(in.load);
  const double load = std::fabs(StoreDouble(ParseNumberText(in.load_text, in.mark)));
  const double section = StoreDouble(ParseNumberText(in.section_text, in.mark));
  const bool ratio = in.section == Section::kRatio;
  const double pi = 3.141592653589793;
  Estimates e{};
  const double shape = ratio ? 1 - std::pow(section, page.power) : 1;
  // For 1000 N·m, 100 MPa and a solid shaft: 16000 · 1000 / (π · 100) ≈ 50930, whose cube root is
  // about 37.07 mm.
  e.strength = std::pow(page.k * load / (pi * allowable * shape), 1.0 / page.root);
  if (StiffnessChecked(in)) {
    const double G = StoreDouble(ParseNumberText(in.shear_modulus_text, in.mark));
    const double limit = StoreDouble(ParseNumberText(in.twist_allow_text, in.mark));
    const double hollow = ratio ? 1 - std::pow(section, 4) : 1;  // Ip's 1 − α⁴
    // The twist formula solved for D, in metres until the factor 1000. With 1000 N·m, G = 80, a
    // limit of 1 °/m and a solid shaft it gives about 51.97 mm.
    e.stiffness = 1000 * std::pow(32 * load * 180 / (pi * pi * G * 1e9 * limit * hollow), 0.25);
  }
  if (!ratio) {
    e.strength = std::max(e.strength, section);
    e.stiffness = std::max(e.stiffness, section);
  }
  return e;
}

// The inputs' number errors first, in the order of the window's fields, then what no diameter
// can satisfy. Returns the allowable stress, for the estimate.
double Validate(const SizingInputs& in) {
  const LoadPage& page = LoadPageOf(in.load);
  const Extended load = ParseNumberText(in.load_text, in.mark);
  const Extended yield = ParseNumberText(in.yield_text, in.mark);
  const Extended factor = ParseNumberText(in.factor_text, in.mark);
  const Extended section = ParseNumberText(in.section_text, in.mark);
  if (StiffnessChecked(in)) {
    if (in.shear_modulus_text.empty() || in.twist_allow_text.empty()) {
      throw ESizingError("刚度校核需同时给出切变模量G和许用扭转角[θ]；都不填则不校核刚度。");
    }
    const Extended G = ParseNumberText(in.shear_modulus_text, in.mark);
    const Extended limit = ParseNumberText(in.twist_allow_text, in.mark);
    if (!(G > 0) || !(limit > 0)) throw ESizingError("切变模量G和许用扭转角[θ]须大于零。");
  }
  // Without a load the search would go down and find no failing text to stop at.
  if (load == 0) throw ESizingError(std::string(page.zero_load));
  if (in.section == Section::kRatio && (section < 0 || !(section < 1))) {
    throw ESizingError("内外径之比α须满足 0 ≤ α < 1（α = 0 为实心轴）。");
  }
  if (in.section == Section::kInnerDiameter && section < 0) {
    throw ESizingError("内径d不能为负。");
  }
  // A yield of 355 with n = 2 gives 88.75 for a torque, whose yield share is 2, and 177.5 for a
  // force.
  const Extended allowable = Divide(Divide(yield, page.yield_share), factor);
  if (!(allowable > 0)) throw ESizingError(std::string(page.no_allowable));
  // Tested here because SizeShaft dereferences the same lookup without a test of its own.
  if (!SizeSeriesNamed(in.series)) throw ESizingError("没有这个尺寸系列。");
  return StoreDouble(allowable);
}

[[noreturn]] void BeyondSeries() {
  throw ESizingError("所需外径超出了所选尺寸系列的范围：请选用其他系列。");
}

}  // namespace

// Returns a row of a static table, so the reference stays valid; the static_assert ties the row
// order to the enum.
const LoadPage& LoadPageOf(Load load) {
  return kLoadPages[static_cast<std::size_t>(load)];
}

// Does not call Validate: a numeric::Exception from the page's check comes back as failed
// strength, not as a throw.
ShaftTexts CheckShaft(const SizingInputs& inputs, const std::string& outer,
                      const std::string& inner) {
  ShaftTexts shaft = RunPage(inputs, outer, inner, nullptr);
  CheckStiffness(inputs, shaft);
  return shaft;
}

SizingResult SizeShaft(const SizingInputs& in) {
  // Has to come first: an unreadable text would otherwise fail at every diameter, and the search
  // would climb the whole grid and blame the range.
  const double allowable = Validate(in);
  const Estimates estimates = Estimate(in, allowable);
  SizingResult result;

  const GridIndex strength = SmallestPassing([&](GridIndex i) { return CheckAt(in, i).strength; },
                                             IndexAtOrAbove(estimates.strength));
  result.strength_outer = GridText(strength, in.mark);
  result.strength_pass = CheckAt(in, strength);
  result.strength_fail = CheckAt(in, strength - 1);
  GridIndex smallest = strength;
  if (StiffnessChecked(in)) {
    const GridIndex stiffness = SmallestPassing(
        [&](GridIndex i) { return CheckAt(in, i).stiffness; }, IndexAtOrAbove(estimates.stiffness));
    result.stiffness_outer = GridText(stiffness, in.mark);
    result.stiffness_pass = CheckAt(in, stiffness);
    result.stiffness_fail = CheckAt(in, stiffness - 1);
    smallest = std::max(smallest, stiffness);
  }
  result.smallest_outer = GridText(smallest, in.mark);

  // The smallest size of the series that passes, and the size before it failing.
  const SizeSeries& series = *SizeSeriesNamed(in.series);
  std::optional<GridIndex> size = SizeAtOrAbove(series, smallest);
  int steps = 0;
  // The size is tested, not assumed to pass. The + 1 makes the next lookup strictly larger, and
  // the test for kHighestIndex keeps it on the grid.
  while (size && !CheckAt(in, *size).Passes()) {
    if (++steps > kMostSteps || *size == kHighestIndex) BeyondArithmetic();
    size = SizeAtOrAbove(series, *size + 1);
  }
  if (!size) BeyondSeries();
  // Walks down while the size before still passes, so the one kept has a failing neighbour or
  // none. A smallest diameter of 51.97 in R40 gives 53, with 50 failing. The step count carries on
  // from the loop above.
  for (std::optional<GridIndex> below = SizeBelow(series, *size);
       below && CheckAt(in, *below).Passes(); below = SizeBelow(series, *size)) {
    if (++steps > kMostSteps) BeyondArithmetic();
    size = below;
  }
  std::optional<double> polar_modulus;
  result.recommended = CheckAt(in, *size, &polar_modulus);
  if (const std::optional<GridIndex> below = SizeBelow(series, *size)) {
    result.below = CheckAt(in, *below);
  }

  // The allowable load of the recommended shaft, from the values the page shows.
  const LoadPage& page = LoadPageOf(in.load);
  const Extended load = Abs(ParseNumberText(in.load_text, in.mark));
  const Extended shown = ParseNumberText(result.recommended.results[page.allowable], in.mark);
  // MPa times m³ times 10⁶ is N·m: 100 MPa and a solid 53 mm shaft, Wp ≈ 2.923E-5 m³, allow about
  // 2923 N·m, so a load of 1000 gives a usage near 34.2 %. Wp is present because the torsion check
  // reports it before any verdict, and the recommended shaft has passed.
  const Extended allowed =
      page.load_by_polar_modulus ? Multiply(Multiply(shown, *polar_modulus), 1000000) : shown;
  result.allowed_load = Text(allowed, in.mark);
  if (polar_modulus) result.polar_modulus = Text(*polar_modulus, in.mark);
  result.usage = Text(Multiply(Divide(load, allowed), 100), in.mark);
  return result;
}

}  // namespace checks
