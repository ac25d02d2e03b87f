// Worked examples from strength-of-materials textbooks. The torsion check uses pi = 3.1415926,
// so its stresses agree with the exact ones to about seven significant digits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fake_form.h"

namespace {

using namespace checks_testing;

TEST(PublishedExamples, HollowShaftsInTorsion) {
  struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* torque;
    double exactStress;  // MPa
  } const cases[] = {
      {"hollow drive shaft", "90", "85", "1500", 51.2737807807588},
      {"hollow shaft", "114", "102", "5000", 47.8623602207346},
  };
  for (const auto& c : cases) {
    FakeForm form({{Field::Edit1, c.outer},
                   {Field::Edit2, c.inner},
                   {Field::Edit3, c.torque},
                   {Field::Edit5, "240"},
                   {Field::Edit6, "2"}});
    ASSERT_EQ(RunCheck(checks::TorsionCheck, form), std::nullopt) << c.name;
    const double shown = std::strtod(form.FieldText(Field::Edit4).c_str(), nullptr);
    EXPECT_LT(std::fabs(shown - c.exactStress) / c.exactStress, 1e-7)
        << c.name << ": " << form.FieldText(Field::Edit4);
    EXPECT_EQ(form.FieldText(Field::Edit7), "60") << "240 MPa / 2 / 2";
    EXPECT_EQ(form.verdict, checks::Verdict::kSafe) << c.name;
  }
}

}  // namespace
