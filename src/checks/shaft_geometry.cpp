/*
 * Ends a check by exception when its diameter pair cannot exist.
 */
#include "checks/shaft_geometry.h"

namespace checks {

void RequireRealShaft(double D, double d, const char* message) {
  if (d > D || D < 0 || d < 0) throw EImpossibleShaft(message);
}

}  // namespace checks
