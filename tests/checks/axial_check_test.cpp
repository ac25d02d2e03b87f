#include <gtest/gtest.h>

#include "fake_form.h"

namespace {

using namespace checks_testing;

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

struct AxialRow {
  const char* name;
  std::map<Field, std::string> inputs;  // over the defaults
  const char* edit13;                   // all three nullptr: unchanged
  const char* edit14;
  const char* edit15;
  const char* box;  // nullptr: no error
};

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
    std::map<Field, std::string> texts = kDefaults;
    for (const auto& [field, text] : row.inputs) texts[field] = text;
    FakeForm form(texts);
    const auto box = RunCheck(checks::AxialCheck, form);
    if (row.box) {
      EXPECT_EQ(box, std::optional<std::string>(row.box));
      EXPECT_TRUE(form.written.empty()) << "an error leaves every result field as it was";
      EXPECT_EQ(form.FieldText(Field::Edit15), "abc");
    } else {
      EXPECT_EQ(box, std::nullopt);
      EXPECT_EQ(form.FieldText(Field::Edit13), row.edit13);
      EXPECT_EQ(form.FieldText(Field::Edit14), row.edit14);
      EXPECT_EQ(form.FieldText(Field::Edit15), row.edit15);
      EXPECT_EQ(form.written, (std::vector<Field>{Field::Edit13, Field::Edit14, Field::Edit15}));
    }
    EXPECT_EQ(form.verdict, std::nullopt) << "the axial check gives no verdict";
  }
}

}  // namespace
