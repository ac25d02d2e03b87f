// Sizing: the grid of 15-digit diameters, the series, sized shafts for both loads and both kinds
// of section, the errors, and the guarantee over random inputs: the smallest diameter passes and
// the text one unit lower fails, the recommended shaft passes the page's own check and the size
// below fails, and the smallest diameter agrees with the textbook's closed form.

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "checks/diameter_grid.h"
#include "checks/shaft_sizing.h"
#include "checks/size_series.h"
#include "numeric/arithmetic.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace {

using checks::GridIndex;
using checks::GridText;
using checks::Load;
using checks::Section;
using checks::SizingInputs;

// Gives each test the same arithmetic environment and decimal mark. Both are set outside the
// test's own objects, so a test that switches the mark would otherwise affect those after it.
class Sizing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before anything is computed, because the expected texts are compared to their last
    // digit.
    numeric::InitArithmeticEnvironment();
    numeric::SetDecimalMark('.');
  }
  // TearDown runs even when an ASSERT leaves a test early, so a comma set by a table row does not
  // outlive its test.
  void TearDown() override { numeric::SetDecimalMark('.'); }
};

GridIndex IndexOfText(const std::string& text) {
  return checks::IndexOfShown(numeric::ParseNumberText(text));
}

// The next smaller diameter that fifteen digits can show. The step depends on the size: above 10
// it is 1e-13, below 10 it is 1e-14, so \"10\" gives \"9.99999999999999\". The text is read and
// written in the current decimal mark.
std::string Lower(const std::string& text) {
  return GridText(IndexOfText(text) - 1, numeric::DecimalMark());
}

TEST_F(Sizing, GridTexts) {
  // Built from significand and exponent directly, so the rows next to it test the index arithmetic
  // without going through the parser.
  const GridIndex ten = checks::IndexOf({checks::kSignificandBase, 1});
  // The rows cover a step across a power of ten, both ends of the grid and the rounding up. At the
  // ends the index is clamped: 1e-310 becomes the lowest diameter, and 1e308 becomes the highest
  // although that is smaller than the value asked for.
  const struct {
    GridIndex index;
    const char* text;
  } rows[] = {
      {ten, "10"},
      {ten - 1, "9.99999999999999"},
      {ten + 1, "10.0000000000001"},
      {checks::kLowestIndex, "1E-300"},
      {checks::kHighestIndex, "9.99999999999999E307"},
      {IndexOfText("82.5"), "82.5"},
      {checks::IndexAtOrAbove(0.1 + 0.2), "0.300000000000001"},  // 0.30000000000000004: up
      {checks::IndexAtOrAbove(1e-310), "1E-300"},
      {checks::IndexAtOrAbove(1e308), "9.99999999999999E307"},
  };
  for (const auto& row : rows) EXPECT_EQ(GridText(row.index, '.'), row.text) << row.text;
  EXPECT_EQ(GridText(ten - 1, ','), "9,99999999999999");
}

TEST_F(Sizing, SeriesSizes) {
  // The comparison has no tolerance: 95 is itself a size, but 95.0000000000001 already needs 100.
  // R20 and R40 go down to the lowest diameter of the grid, where nothing is below. The millimetre
  // series begin at one step, so 0.3 gives 1 with none below, and the 1 mm series ends at 1E14.
  const struct {
    const char* series;
    const char* diameter;
    const char* size;   // at or above; "" beyond the series
    const char* below;  // "" none
  } rows[] = {
      {"R40", "53.9132590242495", "56", "53"},
      {"R40", "10", "10", "9.5"},
      {"R40", "95.0000000000001", "100", "95"},
      {"R40", "7.22741091276506E-12", "7.5E-12", "7.1E-12"},
      {"R20", "56.7877172818652", "63", "56"},
      {"R20", "1E-300", "1E-300", ""},
      {"1mm", "73.281097266059", "74", "73"},
      {"1mm", "0.3", "1", ""},
      {"1mm", "1E14", "100000000000000", "99999999999999"},
      {"1mm", "1.00000000000001E14", "", ""},
      {"0.5mm", "4.4258672244243", "4.5", "4"},
      {"0.5mm", "1E-200", "0.5", ""},
      {"0.5mm", "12.5", "12.5", "12"},
  };
  for (const auto& row : rows) {
    const checks::SizeSeries& series = *checks::SizeSeriesNamed(row.series);
    const std::optional<GridIndex> size = SizeAtOrAbove(series, IndexOfText(row.diameter));
    EXPECT_EQ(size ? GridText(*size, '.') : "", row.size) << row.series << " " << row.diameter;
    // Beyond the series there is no size to step down from, so the row's last column is not
    // compared.
    if (!size) continue;
    // The step down starts from the size found, not from the diameter: 10 is its own size and has
    // 9.5 below it.
    const std::optional<GridIndex> below = SizeBelow(series, *size);
    EXPECT_EQ(below ? GridText(*below, '.') : "", row.below) << row.series << " " << row.diameter;
  }
}

// A torque on a material of yield strength 650 and safety factor 2, so the allowable shear stress
// is 650 / 2 / 2 = 162.5 MPa. The members are filled by position and most are texts, so swapping
// two would still compile. The mark is not among them and keeps its default.
SizingInputs Torque(const char* T, Section section, const char* sectionText, const char* G = "",
                    const char* limit = "", const char* series = "R40") {
  return {Load::kTorque, T, "650", "2", section, sectionText, G, limit, series};
}

// The same material under a force, where the allowable stress is 650 / 2 = 325 MPa. The two empty
// texts are the stiffness inputs.
SizingInputs Force(const char* F, Section section, const char* sectionText,
                   const char* series = "R40") {
  return {Load::kForce, F, "650", "2", section, sectionText, "", "", series};
}

TEST_F(Sizing, SizedShafts) {
  // First row by hand: D³ = 16 × 5000 / (π × 162.5e6) m³ gives 53.913 mm, the next R40 size is 56,
  // and the load is (53.913 / 56)³ = 89.23 % of the allowable one. In the fourth row stiffness
  // governs with 94.217 mm, yet the usage is (55.086 / 95)³ = 19.5 %: it measures strength alone.
  // The torque of -20000 shows that the sign does not matter.
  const struct {
    SizingInputs inputs;
    char mark;
    const char* strength;
    const char* stiffness;  // "" not checked
    const char* outer;      // recommended
    const char* inner;
    const char* below;
    const char* usage;
  } rows[] = {
      {Torque("5000", Section::kRatio, "0"), '.', "53.9132590242495", "", "56", "0", "53",
       "89.2324208380724"},
      {Torque("5000", Section::kRatio, "0.5"), '.', "55.0856518951456", "", "56", "28", "53",
       "95.1812488939439"},
      {Torque("5000", Section::kInnerDiameter, "35", "", "", "R20"), '.', "56.7877172818652", "",
       "63", "35", "56", "69.2693725104174"},
      {Torque("5000", Section::kRatio, "0.5", "79", "0.5", "1mm"), '.', "55.0856518951456",
       "94.2173950539921", "95", "47.5", "94", "19.4959617504113"},
      {Torque("-20000", Section::kRatio, "0", "79", "0.25", "0.5mm"), '.', "85.5819640901276",
       "155.918054963342", "156", "0", "155.5", "16.510983852032"},
      {Torque("5000", Section::kRatio, "0,5"), ',', "55,0856518951456", "", "56", "28", "53",
       "95,1812488939439"},
      {Torque("1E300", Section::kRatio, "0"), '.', "3.15286651423541E100", "", "3.35E100", "0",
       "3.15E100", "83.3647267404511"},
      {Force("5000", Section::kRatio, "0"), '.', "4.4258672244243", "", "4.5", "0", "4.25",
       "96.7323490776951"},
      {Force("120000", Section::kInnerDiameter, "70", "1mm"), '.', "73.281097266059", "", "74",
       "70", "73", "81.6179195343055"},
      {Force("1E-20", Section::kRatio, "0.5"), '.', "7.22741091276506E-12", "", "7.5E-12",
       "3.75E-12", "7.1E-12", "92.8630551145874"},
  };
  for (const auto& row : rows) {
    // The mark is needed twice: SizeShaft takes it from its inputs, while Lower below works in the
    // current one.
    numeric::SetDecimalMark(row.mark);
    SizingInputs in = row.inputs;
    in.mark = row.mark;
    const checks::SizingResult r = checks::SizeShaft(in);
    const std::string name = row.inputs.load_text + " " + row.inputs.section_text;
    EXPECT_EQ(r.strength_outer, row.strength) << name;
    // A missing stiffness diameter compares as the empty text, so rows without G also prove that
    // none was made.
    EXPECT_EQ(r.stiffness_outer.value_or(""), row.stiffness) << name;
    EXPECT_EQ(r.recommended.outer, row.outer) << name;
    EXPECT_EQ(r.recommended.inner, row.inner) << name;
    EXPECT_TRUE(r.recommended.Passes()) << name;
    // An ASSERT, because the lines after it dereference below; it ends the test, so later rows are
    // not run.
    ASSERT_TRUE(r.below) << name;
    EXPECT_EQ(r.below->outer, row.below) << name;
    EXPECT_FALSE(r.below->Passes()) << name;
    EXPECT_EQ(r.usage, row.usage) << name;
    // The two stored shafts are neighbours on the grid, one passing and one failing, which is what
    // shows the diameter to be the smallest.
    EXPECT_TRUE(r.strength_pass.strength && !r.strength_fail.strength) << name;
    EXPECT_EQ(r.strength_pass.outer, r.strength_outer) << name;
    EXPECT_EQ(r.strength_fail.outer, Lower(r.strength_outer)) << name;
  }
}

// Rows a hair from a fifteenth-digit tie of the angle of twist and of the allowable torque: a
// rounding moved, a store added or pi's last bit changed shows in one of their digits.
TEST_F(Sizing, TwistAndAllowableTorqueDigits) {
  // Where G is given, the limit lies between the two twists: in the first row 0.129309 ≤ 0.129467
  // < 0.130651. In the third row strength governs instead, and both twists are far below the limit
  // of 1. The last row has no G, so its twists are empty while the allowable torque is still
  // given.
  const struct {
    SizingInputs inputs;
    char mark;
    const char* stiffness;  // D by stiffness
    const char* twist;      // θ of the recommended shaft
    const char* twistBelow;
    const char* allowed;  // [T]
  } rows[] = {
      {{Load::kTorque, "7414.47589", "183.4097918627681", "230.028436e-2", Section::kRatio,
        "651.560074E-3", "288.1856e-1", "0.129467", "0.5mm"},
       '.',
       "193.940917661518",
       "0.129309356299065",
       "0.130651076395233",
       "46853.2927630435"},
      {{Load::kTorque, "13,629", "521", "2,06", Section::kRatio, "0,0116", "34,80440754364236966",
        "2,315617491344963", "1mm"},
       ',',
       "17,7243949038466",
       "2,17702026442558",
       "2,73625650169824",
       "144,806446869995"},
      {{Load::kTorque, "10507.9", "243", "3", Section::kInnerDiameter, "38.58E1", "72.31", "1",
        "0.5mm"},
       '.',
       "386.168698296727",
       "0.135323580640382",
       "0.166401767797484",
       "12828.0519397498"},
      {{Load::kTorque, "2.688580", "1167", "1.613589E0", Section::kRatio, "0.285", "197",
        "0.2029225682974923", "R20"},
       '.',
       "14.0987616721401",
       "0.122341639608005",
       "0.208709435999329",
       "288.910293006215"},
      {{Load::kTorque, "2402287.55", "359.92550030557777063", "309E-2", Section::kInnerDiameter,
        "64", "428.891E-1", "0.11509319910014869", "R40"},
       '.',
       "730.035865339807",
       "0.103318661405078",
       "0.128645937005797",
       "4824083.16187928"},
      {{Load::kTorque, "67387.796", "557", "3.6", Section::kRatio, "4.846e-1", "104.9", "0.39",
        "0.5mm"},
       '.',
       "178.597380039523",
       "0.386502954164573",
       "0.39085174913252",
       "82314.2897059062"},
      {{Load::kTorque, "115.995765", "800", "1.474136", Section::kInnerDiameter, "2.98E1",
        "30.2847701215042129", "0.1", "0.5mm"},
       '.',
       "69.3584802527147",
       "0.0991595753319331",
       "0.102169890629546",
       "17281.1821940775"},
      {{Load::kTorque, "1.05777988052077876", "655", "4.56", Section::kInnerDiameter,
        "52.2043074937289973", "", "", "0.5mm"},
       '.',
       "",
       "",
       "",
       "45.5852639138915"},
  };
  for (const auto& row : rows) {
    numeric::SetDecimalMark(row.mark);
    SizingInputs in = row.inputs;
    in.mark = row.mark;
    const checks::SizingResult r = checks::SizeShaft(in);
    const std::string name = row.inputs.load_text + " " + row.inputs.section_text;
    EXPECT_EQ(r.stiffness_outer.value_or(""), row.stiffness) << name;
    EXPECT_EQ(r.recommended.twist, row.twist) << name;
    ASSERT_TRUE(r.below) << name;
    EXPECT_EQ(r.below->twist, row.twistBelow) << name;
    // The allowable load is a torque in each of these rows and does not depend on G or the twist
    // limit.
    EXPECT_EQ(r.allowed_load, row.allowed) << name;
  }
}

TEST_F(Sizing, TheAllowableTorqueOfTheRecommendedShaft) {
  // [T] = [τ] · Wp = 162.5 MPa × π/16 × 0.056³ m³ × (1 − 0.5⁴), with the page's 3.1415926.
  const checks::SizingResult r = checks::SizeShaft(Torque("5000", Section::kRatio, "0.5"));
  // The stress comes first, then the allowable stress. They agree with the load below: 162.5 ×
  // 5000 / 5253.135 = 154.67.
  EXPECT_EQ(r.recommended.results, (std::vector<std::string>{"154.669529452659", "162.5"}));
  // 5000 / 5253.135 is 95.18 %, the usage that SizedShafts expects for the same shaft.
  EXPECT_EQ(r.allowed_load, "5253.135526275");
}

TEST_F(Sizing, Errors) {
  // Some messages depend on what is judged first. A zero safety factor is a plain division by
  // zero, while a negative one gives a negative allowable stress and the sizing's own message. In
  // the last row the force needs √(4 × 1E32 / (π × 325)), about 6.3E14 mm, which the grid can hold
  // but the 1 mm series, ending at 1E14, cannot.
  const struct {
    SizingInputs inputs;
    const char* error;
  } rows[] = {
      {Torque("abc", Section::kRatio, "0"), "'abc' is not a valid floating point value."},
      {Torque("5000", Section::kRatio, "0,5"), "'0,5' is not a valid floating point value."},
      {{Load::kTorque, "5000", "650", "0", Section::kRatio, "0", "", "", "R40"},
       "Floating point division by zero."},
      {Torque("0", Section::kRatio, "0"), "所受扭矩为零：任何外径都能通过校核，无需设计。"},
      {Force("-0", Section::kRatio, "0"), "所受拉压力为零：任何外径都能通过校核，无需设计。"},
      {Torque("5000", Section::kRatio, "1"), "内外径之比α须满足 0 ≤ α < 1（α = 0 为实心轴）。"},
      {Torque("5000", Section::kRatio, "-0.1"), "内外径之比α须满足 0 ≤ α < 1（α = 0 为实心轴）。"},
      {Force("5000", Section::kInnerDiameter, "-1"), "内径d不能为负。"},
      {{Load::kTorque, "5000", "-650", "2", Section::kRatio, "0", "", "", "R40"},
       "许用切应力[τ]不大于零：任何外径都不能通过校核。"},
      {{Load::kForce, "5000", "650", "-2", Section::kRatio, "0", "", "", "R40"},
       "许用应力[σ]不大于零：任何外径都不能通过校核。"},
      {Torque("5000", Section::kRatio, "0", "79", ""),
       "刚度校核需同时给出切变模量G和许用扭转角[θ]；都不填则不校核刚度。"},
      {Torque("5000", Section::kRatio, "0", "0", "0.5"), "切变模量G和许用扭转角[θ]须大于零。"},
      {Torque("1E4000", Section::kRatio, "0"), "Floating point overflow."},
      {{Load::kTorque, "5000", "1E-300", "1E300", Section::kRatio, "0", "", "", "R40"},
       "所需外径超出了运算所能表示的范围（1E-300 mm 至 9.99999999999999E307 mm）："
       "请检查载荷与材料数据。"},
      {Torque("5000", Section::kRatio, "0", "", "", "R10"), "没有这个尺寸系列。"},
      {Force("1E32", Section::kRatio, "0", "1mm"),
       "所需外径超出了所选尺寸系列的范围：请选用其他系列。"},
  };
  for (const auto& row : rows) {
    std::string error;
    try {
      // The result is dropped on purpose. If nothing is thrown, error stays empty and differs from
      // the row's text, so the row fails.
      checks::SizeShaft(row.inputs);
    } catch (const std::exception& e) {
      error = numeric::ErrorBoxText(e);
    }
    EXPECT_EQ(error, row.error) << row.inputs.load_text;
  }
}

// The textbook's diameter, in long double: the page's π for a torque, the full one for a force.
long double ClosedForm(const SizingInputs& in, long double allowable) {
  // The load counts by its size only, as in the sizing. strtold reads a point as the mark in the
  // default C locale, so this function is for inputs written with a point.
  const long double load = std::fabs(std::strtold(in.load_text.c_str(), nullptr));
  const long double s = std::strtold(in.section_text.c_str(), nullptr);
  const bool ratio = in.section == Section::kRatio;
  if (in.load == Load::kTorque) {
    // The shortened π matters here: it is about 1.7e-8 off, which moves a cube root by some 6e-9,
    // more than the 1e-9 the comparison allows.
    const long double pi = 3.1415926L;
    // T / Wp / 10⁶ = [τ] with Wp = π/16 (D⁴ − d⁴)/D: for a ratio a cube root; for a fixed d
    // solved by Newton's method.
    if (ratio) return 1000 * std::cbrt(16 * load / (pi * allowable * 1e6L * (1 - std::pow(s, 4))));
    // The start lies above the root. With S the diameter of the solid shaft, the worst case is d =
    // S, where the root is about 1.22 S and the start 1.5 S. The function rises and curves upwards
    // there, so each step comes down towards the root without falling below d.
    long double D = std::max(1000 * std::cbrt(16 * load / (pi * allowable * 1e6L)), s) * 1.5L;
    const long double d = s / 1000;
    // Only now to metres: the maximum above compared two millimetre values.
    D /= 1000;
    // A fixed number of steps without a test for convergence; once at the root, further steps stay
    // there.
    for (int i = 0; i < 200; ++i) {
      const long double f = pi / 16 * (D * D * D * D - d * d * d * d) / D * allowable * 1e6L - load;
      // The derivative of D³ − d⁴/D, with the same factors as in f.
      const long double df = pi / 16 * (3 * D * D + d * d * d * d / (D * D)) * allowable * 1e6L;
      D -= f / df;
    }
    return 1000 * D;
  }
  const long double pi = 3.14159265358979323846L;
  if (ratio) return std::sqrt(4 * load / (pi * allowable * (1 - s * s)));
  // From [σ] × π/4 × (D² − d²) = F. For 120000 N, d = 70 and 325 MPa that is √(470.12 + 4900) =
  // 73.281 mm, as in SizedShafts.
  return std::sqrt(4 * load / (pi * allowable) + s * s);
}

// Makes the text a user could have typed. The sizing and the closed form both read this rounded
// text, so the digits dropped from the drawn value cause no difference between them. The format
// must take one double.
std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

TEST_F(Sizing, TheGuaranteeOnRandomInputs) {
  // The seed is fixed, so a failing case comes back on the next run. The distribution's algorithm
  // is left to the standard library, so another library may draw other cases.
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  const char* series[] = {"R40", "R20", "1mm", "0.5mm"};
  for (int i = 0; i < 1500; ++i) {
    SizingInputs in;
    in.load = unit(random) < 0.5 ? Load::kTorque : Load::kForce;
    // From 0.01 to 1e7 in even steps of magnitude, about one in five negative.
    const double load = std::pow(10, -2 + 9 * unit(random)) * (unit(random) < 0.2 ? -1 : 1);
    in.load_text = Number("%.6g", load);
    const double yield = std::pow(10, 1 + 2.5 * unit(random));
    const double factor = 1 + 4 * unit(random);
    in.yield_text = Number("%.5g", yield);
    in.factor_text = Number("%.3g", factor);
    in.section = unit(random) < 0.7 ? Section::kRatio : Section::kInnerDiameter;
    // The factor 0.95 keeps the ratio below 1 even after rounding to three digits; a ratio of 1
    // would be refused.
    in.section_text = in.section == Section::kRatio ? Number("%.3g", 0.95 * unit(random))
                                                    : Number("%.4g", 200 * unit(random));
    // For a force the right side is not evaluated and draws nothing. The draws share one sequence,
    // so adding or moving one changes the cases that follow.
    if (in.load == Load::kTorque && unit(random) < 0.5) {
      in.shear_modulus_text = Number("%.3g", 20 + 200 * unit(random));
      in.twist_allow_text = Number("%.3g", 0.1 + 2 * unit(random));
    }
    // Taken in turn, so each series gets 375 of the 1500 cases.
    in.series = series[i % 4];
    // Holds the typed texts and the series, enough to repeat a failing case alone.
    const std::string name = in.load_text + " " + in.yield_text + " " + in.factor_text + " " +
                             in.section_text + " " + in.shear_modulus_text + " " +
                             in.twist_allow_text + " " + in.series;

    checks::SizingResult r;
    try {
      r = checks::SizeShaft(in);
    } catch (const checks::ESizingError& e) {
      // These ranges are meant to be sizeable throughout, so a refusal is a failure, not a case to
      // skip; the loop goes on to the next inputs.
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    // A fixed inner diameter keeps its text as typed. A ratio gives each outer diameter its own
    // inner one, the product rounded to the shown digits, since the page would check those digits.
    const auto inner = [&](const std::string& outer) {
      if (in.section == Section::kInnerDiameter) return in.section_text;
      return numeric::FormatNumberText(numeric::Multiply(numeric::ParseNumberText(in.section_text),
                                                         numeric::ParseNumberText(outer)));
    };
    // Checks again from texts alone, so the flags stored in the result are not simply believed.
    const auto check = [&](const std::string& outer) {
      return checks::CheckShaft(in, outer, inner(outer));
    };
    // The smallest diameters: each passes its own check, one unit lower fails it.
    EXPECT_TRUE(check(r.strength_outer).strength) << name;
    // Together with the line above this pins the diameter to a single grid step.
    EXPECT_FALSE(check(Lower(r.strength_outer)).strength) << name;
    if (r.stiffness_outer) {
      EXPECT_TRUE(check(*r.stiffness_outer).stiffness) << name;
      EXPECT_FALSE(check(Lower(*r.stiffness_outer)).stiffness) << name;
    }
    // The recommended shaft as the page checks it; the size below fails.
    EXPECT_EQ(r.recommended.inner, inner(r.recommended.outer)) << name;
    EXPECT_TRUE(check(r.recommended.outer).Passes()) << name;
    // There may be no size below: the millimetre series have none under their first step.
    if (r.below) {
      EXPECT_FALSE(check(r.below->outer).Passes()) << name;
    }
    // Compared by grid index, because as texts \"9.5\" would sort after \"10\".
    EXPECT_LE(IndexOfText(r.smallest_outer), IndexOfText(r.recommended.outer)) << name;
    // And the textbook agrees to far more digits than the page's rounding can move.
    const long double allowable = std::strtold(in.yield_text.c_str(), nullptr) /
                                  (in.load == Load::kTorque ? 2 : 1) /
                                  std::strtold(in.factor_text.c_str(), nullptr);
    // A quotient, because the diameters span many magnitudes and one absolute tolerance would not
    // suit them all.
    const long double ratio =
        std::strtold(r.strength_outer.c_str(), nullptr) / ClosedForm(in, allowable);
    EXPECT_NEAR(static_cast<double>(ratio), 1, 1e-9) << name;
  }
}

}  // namespace
