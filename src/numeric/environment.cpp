#include "numeric/environment.h"

#include <cfenv>

namespace numeric {

void InitArithmeticEnvironment() {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  // The x87 unit's initial state: control word 0x037F (64-bit significand, rounding to nearest,
  // every exception masked), no flags, the register stack empty.
  asm volatile("fninit");
#endif
}

}  // namespace numeric
