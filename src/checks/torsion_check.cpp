#include <cmath>

#include "checks/checks.h"
#include "checks/field_io.h"
#include "checks/shaft_geometry.h"
#include "numeric/arithmetic.h"

namespace checks {

using numeric::Divide;
using numeric::Extended;
using numeric::MakeExtended;
using numeric::Multiply;
using numeric::StoreDouble;
using numeric::Subtract;

namespace {

// 3.1415926 rounded to extended: the torsion check has always used this shortened pi, which
// shows in the eighth digit of the stress.
constexpr Extended kPi = MakeExtended(0xC90FDA6896C24EC5, -62);

constexpr const char* kImpossibleShaft =
    "“圆截面内径d”大于“圆截面外径D”，或直径为负：这样的空心轴不存在。";

double ReadMillimetresAsMetres(const FormFields& form, Field field) {
  return StoreDouble(Divide(StoreDouble(ReadField(form, field)), 1000));
}

// pi * D^3 * (1 - alpha^4) / 16, in exactly this order of operations.
double PolarSectionModulus(double D, double alpha) {
  Extended q = Multiply(alpha, alpha);
  q = Multiply(q, q);
  const Extended u = Subtract(1, q);
  Extended p = Multiply(kPi, D);
  p = Multiply(p, D);
  p = Multiply(p, D);
  Extended w = Multiply(u, p);
  w = Divide(w, 16);
  return StoreDouble(w);
}

}  // namespace

void TorsionCheck(FormFields& form) {
  // The verdict of an earlier press must not stand beside a check that failed.
  form.ClearVerdict();
  const double D = ReadMillimetresAsMetres(form, Field::Edit1);
  const double d = ReadMillimetresAsMetres(form, Field::Edit2);
  RequireRealShaft(D, d, kImpossibleShaft);
  const double T = StoreDouble(ReadField(form, Field::Edit3));
  const double n = StoreDouble(ReadField(form, Field::Edit6));
  const double alpha = StoreDouble(Divide(d, D));
  form.ShowQuantity(Quantity::kRatio, alpha);
  const double Wp = PolarSectionModulus(D, alpha);
  form.ShowQuantity(Quantity::kPolarModulus, Wp);

  // The stress goes to the display unrounded: a double would lose the last shown digit.
  WriteField(form, Field::Edit4, Divide(Divide(T, Wp), 1000000));
  const double tauShown = StoreDouble(ReadField(form, Field::Edit4));

  // The yield strength enters at full extended precision, never stored.
  WriteField(form, Field::Edit7, Divide(Divide(ReadField(form, Field::Edit5), 2), n));
  const double allowShown = StoreDouble(ReadField(form, Field::Edit7));

  // The verdict compares the values as shown. The magnitude of the stress counts: a torque
  // entered with a minus sign twists the other way and is no safer for it.
  form.ReportVerdict(Subtract(allowShown, std::fabs(tauShown)) < 0 ? Verdict::kUnsafe
                                                                   : Verdict::kSafe);
}

}  // namespace checks
