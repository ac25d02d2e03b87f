#pragma once
// A hollow shaft that cannot exist. The arithmetic would go through with it and show a negative
// stress or force, and a green verdict beside it; instead the check ends, once both diameters
// are read, with an error of its own that names the page's two diameter fields.

#include <string>

#include "numeric/errors.h"

namespace checks {

// Its message is a Chinese sentence with its own "。": the error box shows it as it is.
class EImpossibleShaft : public numeric::Exception {
 public:
  using numeric::Exception::Exception;
  bool IsWholeSentence() const noexcept override { return true; }
};

// Throws EImpossibleShaft with the message where the inner diameter d is larger than the outer
// diameter D, or either is negative. Equal diameters, both zero too, are left to the arithmetic,
// which stops at them with a division by zero or an invalid operation.
//   (35, 82), (-82, 35), (82, -35), (0, 35) -> thrown     (82, 82), (0, 0), (82, 0) -> not
void RequireRealShaft(double D, double d, const char* message);

}  // namespace checks
