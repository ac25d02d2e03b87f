/*
 * Runs the axial check on a table of typed inputs and compares what it writes, digit for digit, or
 * the text of its error box. A row names only the fields that differ from kDefaults; the test lays
 * them over a copy, puts the texts in a FakeForm and calls RunCheck, which turns an exception into
 * the box's text. FakeForm records its writes, so the test also proves that results come in a
 * fixed order and that an error writes none.
 */
#include <gtest/gtest.h>

#include "fake_form.h"

namespace {

using namespace checks_testing;

// By hand: the area is π/4 × (95² − 70²) = 3239.77 mm², so 5000 N give 1.5433 MPa, and 650 / 2 ×
// 3239.77 gives 1052924 N allowable. The third result is a tenth of the second.
const std::map<Field, std::string> kDefaults = {
    {Field::Edit8, "650"},
    {Field::Edit9, "2"},
    {Field::Edit10, "95"},
    {Field::Edit11, "70"},
    {Field::Edit12, "5000"},
    // Typed by the user into the result fields: overwritten, never read.
    {Field::Edit13, "(before)"},
    {Field::Edit14, "(before)"},
    {Field::Edit15, "abc"}};

// A row has either the three result texts or a box, not both. The test compares the texts with
// std::string when box is null, so a null text there would be undefined behaviour.
struct AxialRow {
  const char* name;
  std::map<Field, std::string> inputs;  // over the defaults
  const char* edit13;                   // all three nullptr: unchanged
  const char* edit14;
  const char* edit15;
  const char* box;  // nullptr: no error
};

// The extreme rows aim at single steps. An outer diameter of 1e200 squares to 1e400, beyond a
// double; 1e-160 leaves an area near 8e-321, by which 5000 overflows; 1e-170 leaves zero, hence a
// division by zero. With equal diameters 5000 / 0 is a division by zero but 0 / 0 an invalid
// operation. Rows with two faults fix which is reported first: an inner diameter of 1e400 wins
// over the force \"y\".
const AxialRow kRows[] = {
    {"defaults", {}, "1.54332066028505", "1052924.4128047", "105292.44128047", nullptr},
    {"solid shaft",
     {{Field::Edit11, "0"}},
     "0.70539586965937",
     "2303670.98801514",
     "230367.098801514",
     nullptr},
    {"compression",
     {{Field::Edit12, "-5000"}},
     "-1.54332066028505",
     "1052924.4128047",
     "105292.44128047",
     nullptr},
    {"no force", {{Field::Edit12, "0"}}, "0", "1052924.4128047", "105292.44128047", nullptr},
    {"more than 15 integer digits",
     {{Field::Edit12, "1e20"}},
     "3.08664132057009E16",
     "1052924.4128047",
     "105292.44128047",
     nullptr},
    // Results a hair from a tie of their fifteenth digit: each row is where moving one rounding
    // of the check (a store to a double, a regrouped product, pi's last bit) changes a shown
    // digit, as scripts/mutants.py found it on random typed inputs.
    {"the force in kgf is a tenth of the stored force, every step stored",
     {{Field::Edit8, "191.6"},
      {Field::Edit9, "1.3"},
      {Field::Edit10, "12.374468e0"},
      {Field::Edit11, "9"},
      {Field::Edit12, "94.898E4"}},
     "16751.9955912152",
     "8349.15765982163",
     "834.915765982162",
     nullptr},
    {"inputs stored as doubles, the area with pi's own last bit",
     {{Field::Edit8, "5.68e2"},
      {Field::Edit9, "10E-1"},
      {Field::Edit10, "87.17387"},
      {Field::Edit11, "859.318607e-1"},
      {Field::Edit12, "14.803772446444404"}},
     "0.0876690349896179",
     "95912.3452262956",
     "9591.23452262955",
     nullptr},
    {"nearly equal diameters: the difference of the squares, then pi",
     {{Field::Edit8, "523.93"},
      {Field::Edit9, "1.97"},
      {Field::Edit10, "212.090"},
      {Field::Edit11, "212.0884637874817429"},
      {Field::Edit12, "253208.957"}},
     "494753.947813504",
     "136.112131975329",
     "13.6112131975329",
     nullptr},
    {"pi rounded to extended, not one bit below",
     {{Field::Edit8, "-271.686"},
      {Field::Edit9, "2"},
      {Field::Edit10, "34"},
      {Field::Edit11, "24"},
      {Field::Edit12, "161.486E1"}},
     "3.5450062262259",
     "-61880.6887720318",
     "-6188.06887720318",
     nullptr},
    {"the yield strength is divided by the safety factor before the area multiplies",
     {{Field::Edit8, "230.530E0"},
      {Field::Edit9, "2.4596"},
      {Field::Edit10, "35.957"},
      {Field::Edit11, "11"},
      {Field::Edit12, "770"}},
     "0.836581240961171",
     "86267.1735534352",
     "8626.71735534352",
     nullptr},
    {"equal diameters", {{Field::Edit10, "70"}}, nullptr, nullptr, nullptr, kDivisionByZero},
    {"equal diameters and no force",
     {{Field::Edit10, "70"}, {Field::Edit12, "0"}},
     nullptr,
     nullptr,
     nullptr,
     kInvalidOperation},
    {"zero safety factor, after the stress was computed",
     {{Field::Edit9, "0"}},
     nullptr,
     nullptr,
     nullptr,
     kDivisionByZero},
    {"zero yield strength and safety factor",
     {{Field::Edit8, "0"}, {Field::Edit9, "0"}},
     nullptr,
     nullptr,
     nullptr,
     kInvalidOperation},
    {"store of the area overflows",
     {{Field::Edit10, "1e200"}, {Field::Edit11, "0"}},
     nullptr,
     nullptr,
     nullptr,
     kOverflow},
    {"area a subnormal double: the stress overflows",
     {{Field::Edit10, "1e-160"}, {Field::Edit11, "0"}},
     nullptr,
     nullptr,
     nullptr,
     kOverflow},
    {"area underflows to zero",
     {{Field::Edit10, "1e-170"}, {Field::Edit11, "0"}},
     nullptr,
     nullptr,
     nullptr,
     kDivisionByZero},
    {"store of the allowable force overflows",
     {{Field::Edit8, "1e300"}, {Field::Edit9, "1e-10"}},
     nullptr,
     nullptr,
     nullptr,
     kOverflow},
    {"blank inside the force",
     {{Field::Edit12, "5 000"}},
     nullptr,
     nullptr,
     nullptr,
     "'5 000' is not a valid floating point value."},
    {"store of an input overflows",
     {{Field::Edit11, "1e400"}},
     nullptr,
     nullptr,
     nullptr,
     kOverflow},
    {"the first bad field in reading order is reported",
     {{Field::Edit8, " x"}, {Field::Edit12, "y"}},
     nullptr,
     nullptr,
     nullptr,
     "' x' is not a valid floating point value."},
    {"a bad force is reported after the other fields convert",
     {{Field::Edit11, "1e400"}, {Field::Edit12, "y"}},
     nullptr,
     nullptr,
     nullptr,
     kOverflow},
    // A shaft that cannot exist stops the check once both diameters are stored.
    {"inner larger than outer: no such shaft",
     {{Field::Edit10, "70"}, {Field::Edit11, "95"}},
     nullptr,
     nullptr,
     nullptr,
     kNoSuchAxialShaft},
    {"a negative inner diameter, where the area would be zero",
     {{Field::Edit10, "70"}, {Field::Edit11, "-70"}},
     nullptr,
     nullptr,
     nullptr,
     kNoSuchAxialShaft},
    {"the shaft is judged before the force is read",
     {{Field::Edit10, "70"}, {Field::Edit11, "95"}, {Field::Edit12, "y"}},
     nullptr,
     nullptr,
     nullptr,
     kNoSuchAxialShaft},
};

TEST(AxialCheck, EdgeCaseTable) {
  for (const AxialRow& row : kRows) {
    SCOPED_TRACE(row.name);
    // A fresh copy for each row, so that no row sees the inputs of the one before.
    std::map<Field, std::string> texts = kDefaults;
    for (const auto& [field, text] : row.inputs) texts[field] = text;
    FakeForm form(texts);
    const auto box = RunCheck(checks::AxialCheck, form);
    if (row.box) {
      // Comparing optionals also fails a row that raises no error where a box is expected.
      EXPECT_EQ(box, std::optional<std::string>(row.box));
      EXPECT_TRUE(form.written.empty()) << "an error leaves every result field as it was";
      // \"abc\" is the field's starting text, no valid number, so it also shows that result fields
      // are not read as inputs.
      EXPECT_EQ(form.FieldText(Field::Edit15), "abc");
    } else {
      EXPECT_EQ(box, std::nullopt);
      // Texts are compared, not numbers with a tolerance: a change in the fifteenth digit has to
      // fail.
      EXPECT_EQ(form.FieldText(Field::Edit13), row.edit13);
      EXPECT_EQ(form.FieldText(Field::Edit14), row.edit14);
      EXPECT_EQ(form.FieldText(Field::Edit15), row.edit15);
      // The whole list is compared, so a field written twice, left out or out of order fails even
      // if the final texts are right.
      EXPECT_EQ(form.written, (std::vector<Field>{Field::Edit13, Field::Edit14, Field::Edit15}));
    }
    // Checked for both outcomes, since the form starts without a verdict and the check must not
    // report one.
    EXPECT_EQ(form.verdict, std::nullopt) << "the axial check gives no verdict";
  }
}

}  // namespace
