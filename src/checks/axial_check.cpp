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

// pi rounded to extended.
constexpr Extended kPi = MakeExtended(0xC90FDAA22168C235, -62);

constexpr const char* kImpossibleShaft =
    "“轴的内径”大于“轴的外径”，或直径为负：这样的空心轴不存在。";

// (D^2 - d^2) * pi / 4 in mm^2, in exactly this order of operations.
double CrossSectionArea(double D, double d) {
  Extended s = Multiply(D, D);
  const Extended t = Multiply(d, d);
  s = Subtract(s, t);
  s = Multiply(s, kPi);
  s = Divide(s, 4);
  return StoreDouble(s);
}

}  // namespace

void AxialCheck(FormFields& form) {
  const double yieldStrength = StoreDouble(ReadField(form, Field::Edit8));
  const double n = StoreDouble(ReadField(form, Field::Edit9));
  const double D = StoreDouble(ReadField(form, Field::Edit10));
  const double d = StoreDouble(ReadField(form, Field::Edit11));
  RequireRealShaft(D, d, kImpossibleShaft);
  const double F = StoreDouble(ReadField(form, Field::Edit12));

  const double A = CrossSectionArea(D, d);
  form.ShowQuantity(Quantity::kArea, A);
  const double sigma = StoreDouble(Divide(F, A));
  const double allowedForce = StoreDouble(Multiply(Divide(yieldStrength, n), A));
  const double allowedForceKgf = StoreDouble(Divide(allowedForce, 10));

  // Written only now, so that an error above leaves every result field as it was.
  WriteField(form, Field::Edit13, sigma);
  WriteField(form, Field::Edit14, allowedForce);
  WriteField(form, Field::Edit15, allowedForceKgf);
}

}  // namespace checks
