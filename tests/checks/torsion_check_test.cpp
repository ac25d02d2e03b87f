#include <gtest/gtest.h>

#include "fake_form.h"
#include "numeric/decimal_mark.h"

namespace {

using namespace checks_testing;
using checks::Verdict;

const std::map<Field, std::string> kDefaults = {
    {Field::Edit1, "82"},
    {Field::Edit2, "35"},
    {Field::Edit3, "5000"},
    {Field::Edit5, "650"},
    {Field::Edit6, "2"},
    // What the result fields showed before the press, to tell "unchanged" from "written".
    {Field::Edit4, "(before)"},
    {Field::Edit7, "(before)"}};

const std::optional<Verdict> kSafe = Verdict::kSafe, kUnsafe = Verdict::kUnsafe, kNone;

struct TorsionRow {
  const char* name;
  std::map<Field, std::string> inputs;  // over the defaults
  const char* edit4;                    // nullptr: unchanged
  const char* edit7;                    // nullptr: unchanged
  std::optional<Verdict> verdict;       // kNone: none reported
  const char* box;                      // nullptr: no error
};

const char* const kUnchanged = nullptr;
const char* const kNoError = nullptr;

const TorsionRow kRows[] = {
    {"defaults", {}, "47.7702767624291", "162.5", kSafe, kNoError},
    {"solid shaft", {{Field::Edit2, "0"}}, "46.1847465378581", "162.5", kSafe, kNoError},
    {"no torque", {{Field::Edit3, "0"}}, "0", "162.5", kSafe, kNoError},
    {"negative yield strength",
     {{Field::Edit5, "-650"}},
     "47.7702767624291",
     "-162.5",
     kUnsafe,
     kNoError},
    {"allowable displays like the maximum",
     {{Field::Edit5, "191.0811070497164"}},
     "47.7702767624291",
     "47.7702767624291",
     kSafe,
     kNoError},
    {"computed below, displayed equal",
     {{Field::Edit3, "5001"}, {Field::Edit5, "191.11932327112604"}},
     "47.7798308177815",
     "47.7798308177815",
     kSafe,
     kNoError},
    {"a hair below the tie shows rounded up",
     {{Field::Edit5, "191.0811070497161999"}},
     "47.7702767624291",
     "47.7702767624291",
     kSafe,
     kNoError},
    {"section modulus a subnormal double",
     {{Field::Edit1, "1e-100"}, {Field::Edit2, "0"}},
     "2.54647913290859E307",
     "162.5",
     kUnsafe,
     kNoError},
    {"blanks, exponents, trailing mark and plus sign",
     {{Field::Edit1, " 8.2e1 "},
      {Field::Edit2, "35."},
      {Field::Edit3, "5e3"},
      {Field::Edit6, "+2"}},
     "47.7702767624291",
     "162.5",
     kSafe,
     kNoError},
    // Stresses a hair from a tie of their fifteenth digit: each row is where moving one rounding
    // of the check (a store to a double, a regrouped product, pi's last bit) changes a shown
    // digit, as scripts/mutants.py found it on random typed inputs.
    {"thin wall: every store inside the section modulus shows",
     {{Field::Edit1, "746.74"},
      {Field::Edit2, "643"},
      {Field::Edit3, "3588.2"},
      {Field::Edit5, "649.025006"},
      {Field::Edit6, "1.6006"}},
     "0.0974733747322179",
     "202.744285268024",
     kSafe,
     kNoError},
    {"divided by the section modulus, then by a million, each rounded",
     {{Field::Edit1, "468.5204319506192974"},
      {Field::Edit2, "3.9E2"},
      {Field::Edit3, "5360"},
      {Field::Edit5, "258"},
      {Field::Edit6, "5"}},
     "0.510553319028587",
     "25.8",
     kSafe,
     kNoError},
    {"diameters longer than a double are stored before they become metres",
     {{Field::Edit1, "10.00480352713707"},
      {Field::Edit2, "6.73620649524823012"},
      {Field::Edit3, "1965.5414586730019"},
      {Field::Edit5, "114029136225148"},
      {Field::Edit6, "0.029481"}},
     "12581.6249807917",
     "1.93394281444232E15",
     kSafe,
     kNoError},
    {"alpha to the fourth is the square of alpha squared",
     {{Field::Edit1, "538.995601560097384"},
      {Field::Edit2, "529.2931"},
      {Field::Edit3, "12"},
      {Field::Edit5, "246.0e0"},
      {Field::Edit6, "2.25"}},
     "0.00556905017530438",
     "54.6666666666667",
     kSafe,
     kNoError},
    {"the share 1 − α⁴ multiplies π · D³, not π before the diameters",
     {{Field::Edit1, "66.431462566112927"},
      {Field::Edit2, "32"},
      {Field::Edit3, "32E2"},
      {Field::Edit5, "349"},
      {Field::Edit6, "1.855572892317381"}},
     "58.7535411652536",
     "94.0410375267291",
     kSafe,
     kNoError},
    {"a million divides: its reciprocal rounded to extended multiplies one digit off",
     {{Field::Edit1, "322"},
      {Field::Edit2, "112"},
      {Field::Edit3, "73771.2"},
      {Field::Edit5, "417.67745998228906501"},
      {Field::Edit6, "2"}},
     "11.4207085327371",
     "104.419364995572",
     kSafe,
     kNoError},
    {"the safety factor is stored as a double before it divides",
     {{Field::Edit1, "110.16"},
      {Field::Edit2, "0"},
      {Field::Edit3, "1"},
      {Field::Edit5, "514"},
      {Field::Edit6, "-2.09"}},
     "0.00380976629800739",
     "-122.966507177034",
     kUnsafe,
     kNoError},
    {"equal diameters", {{Field::Edit1, "35"}}, kUnchanged, kUnchanged, kNone, kDivisionByZero},
    {"equal diameters and no torque",
     {{Field::Edit1, "35"}, {Field::Edit3, "0"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kInvalidOperation},
    {"both diameters zero",
     {{Field::Edit1, "0"}, {Field::Edit2, "0"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kInvalidOperation},
    {"section modulus underflows to zero",
     {{Field::Edit1, "1e-110"}, {Field::Edit2, "0"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kDivisionByZero},
    {"store of the torque overflows",
     {{Field::Edit3, "1e400"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kOverflow},
    {"torque at the extended limit",
     {{Field::Edit3, "1e4932"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kOverflow},
    {"torque past the extended range",
     {{Field::Edit3, "1e4933"}},
     kUnchanged,
     kUnchanged,
     kNone,
     "'1e4933' is not a valid floating point value."},
    {"empty outer diameter",
     {{Field::Edit1, ""}},
     kUnchanged,
     kUnchanged,
     kNone,
     "'' is not a valid floating point value."},
    {"read-back of the maximum stress overflows",
     {{Field::Edit1, "0.001"}, {Field::Edit2, "0"}, {Field::Edit3, "1e300"}},
     "5.09295826581715E312",
     kUnchanged,
     kNone,
     kOverflow},
    {"zero safety factor",
     {{Field::Edit6, "0"}},
     "47.7702767624291",
     kUnchanged,
     kNone,
     kDivisionByZero},
    {"safety factor of the mark alone",
     {{Field::Edit6, "."}},
     "47.7702767624291",
     kUnchanged,
     kNone,
     kDivisionByZero},
    {"zero yield strength and safety factor",
     {{Field::Edit5, "0"}, {Field::Edit6, "0"}},
     "47.7702767624291",
     kUnchanged,
     kNone,
     kInvalidOperation},
    {"yield strength not a number",
     {{Field::Edit5, "abc"}},
     "47.7702767624291",
     kUnchanged,
     kNone,
     "'abc' is not a valid floating point value."},
    {"read-back of the allowable stress overflows",
     {{Field::Edit5, "1e400"}},
     "47.7702767624291",
     "2.5E399",
     kNone,
     kOverflow},
    {"allowable stress past the extended range",
     {{Field::Edit5, "1e4900"}, {Field::Edit6, "1e-300"}},
     "47.7702767624291",
     kUnchanged,
     kNone,
     kOverflow},
    {"both diameters below the double range",
     {{Field::Edit1, "1e-400"}, {Field::Edit2, "0"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kInvalidOperation},
    // A shaft that cannot exist stops the check once both diameters are stored.
    {"inner larger than outer: no such shaft",
     {{Field::Edit1, "35"}, {Field::Edit2, "82"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"negative outer diameter",
     {{Field::Edit1, "-82"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"negative inner diameter",
     {{Field::Edit2, "-35"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"zero outer diameter under a positive inner one",
     {{Field::Edit1, "0"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"outer diameter stored as zero under a positive inner one",
     {{Field::Edit1, "1e-400"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"a huge inner over a tiny outer diameter no longer reaches the ratio",
     {{Field::Edit1, "1e-300"}, {Field::Edit2, "1e300"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"the shaft is judged before the torque is read",
     {{Field::Edit1, "35"}, {Field::Edit2, "82"}, {Field::Edit3, "abc"}},
     kUnchanged,
     kUnchanged,
     kNone,
     kNoSuchTorsionShaft},
    {"a diameter that is no number is reported before the shaft is judged",
     {{Field::Edit1, "-82"}, {Field::Edit2, "abc"}},
     kUnchanged,
     kUnchanged,
     kNone,
     "'abc' is not a valid floating point value."},
};

// Every press starts with the red verdict of an earlier one showing: a row that expects none
// shows that the check took it away, and so the table gives the verdict after each kind of
// error (conversion, overflow, division by zero, invalid operation, impossible shaft).
FakeForm FormWith(const std::map<Field, std::string>& inputs) {
  std::map<Field, std::string> texts = kDefaults;
  for (const auto& [field, text] : inputs) texts[field] = text;
  FakeForm form(texts);
  form.verdict = Verdict::kUnsafe;
  return form;
}

void ExpectRow(const TorsionRow& row, FakeForm& form, const std::optional<std::string>& box) {
  SCOPED_TRACE(row.name);
  EXPECT_EQ(form.FieldText(Field::Edit4), row.edit4 ? row.edit4 : "(before)");
  EXPECT_EQ(form.FieldText(Field::Edit7), row.edit7 ? row.edit7 : "(before)");
  EXPECT_EQ(form.verdict, row.verdict);
  if (row.box) {
    EXPECT_EQ(box, std::optional<std::string>(row.box));
  } else {
    EXPECT_EQ(box, std::nullopt);
  }
}

TEST(TorsionCheck, EdgeCaseTable) {
  for (const TorsionRow& row : kRows) {
    FakeForm form = FormWith(row.inputs);
    const auto box = RunCheck(checks::TorsionCheck, form);
    ExpectRow(row, form, box);
    // The inputs are only read: only the two result fields are ever written.
    for (Field field : form.written) EXPECT_TRUE(field == Field::Edit4 || field == Field::Edit7);
  }
}

// An error leaves nothing behind: every row gives the same again after any failed check.
TEST(TorsionCheck, AfterAnErrorTheNextCheckIsAsFresh) {
  for (const TorsionRow& failing : kRows) {
    if (!failing.box) continue;
    for (const TorsionRow& row : kRows) {
      FakeForm spoiled = FormWith(failing.inputs);
      RunCheck(checks::TorsionCheck, spoiled);
      FakeForm form = FormWith(row.inputs);
      ExpectRow(row, form, RunCheck(checks::TorsionCheck, form));
    }
  }
}

// A torque in the other direction twists the shaft just as hard: the verdict follows the
// magnitude of the stress, while the stress field keeps its sign.
TEST(TorsionCheck, ReversedTorqueGetsTheSameVerdict) {
  struct {
    const char* torque;
    const char* stress;
    std::optional<Verdict> verdict;
  } const cases[] = {
      {"5000", "47.7702767624291", kSafe},
      {"-5000", "-47.7702767624291", kSafe},
      {"50000", "477.702767624291", kUnsafe},
      {"-50000", "-477.702767624291", kUnsafe},
  };
  for (const auto& c : cases) {
    FakeForm form = FormWith({{Field::Edit3, c.torque}});
    ASSERT_EQ(RunCheck(checks::TorsionCheck, form), std::nullopt);
    EXPECT_EQ(form.FieldText(Field::Edit4), c.stress);
    EXPECT_EQ(form.verdict, c.verdict) << c.torque;
  }
  // At the limit, a stress of exactly the allowable magnitude is safe in either direction.
  for (const char* torque : {"5000", "-5000"}) {
    FakeForm form = FormWith({{Field::Edit3, torque}, {Field::Edit5, "191.0811070497164"}});
    ASSERT_EQ(RunCheck(checks::TorsionCheck, form), std::nullopt);
    EXPECT_EQ(form.verdict, kSafe) << torque;
    FakeForm above = FormWith({{Field::Edit3, torque}, {Field::Edit5, "191.08110704971"}});
    ASSERT_EQ(RunCheck(checks::TorsionCheck, above), std::nullopt);
    EXPECT_EQ(above.verdict, kUnsafe) << torque;
  }
}

// With the window's decimal comma, the check writes and reads back its own texts with the comma;
// the process-wide mark, still ".", is not what it reads.
TEST(TorsionCheck, DecimalCommaRoundTrip) {
  numeric::SetDecimalMark('.');
  FakeForm form = FormWith({{Field::Edit1, "82,0"}});
  form.mark = ',';
  const auto box = RunCheck(checks::TorsionCheck, form);
  EXPECT_EQ(box, std::nullopt);
  EXPECT_EQ(form.FieldText(Field::Edit4), "47,7702767624291");
  EXPECT_EQ(form.FieldText(Field::Edit7), "162,5");
}

}  // namespace
