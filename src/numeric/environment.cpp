#include "numeric/environment.h"

#include <cfenv>

namespace numeric {

namespace {
// Precision control 3 (64-bit significand), rounding control 0 (nearest), all six masks set.
constexpr unsigned short kX87ControlWord = 0x037F;
}  // namespace

void InitArithmeticEnvironment() {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("fninit");
  asm volatile("fldcw %0" : : "m"(kX87ControlWord));
#endif
}

}  // namespace numeric
