#pragma once
// The floating-point state every calculation assumes.

namespace numeric {

// Puts the x87 unit into that state: 64-bit precision, round to nearest (ties to even), every
// exception masked so that results come out as values, and the same for SSE. Called once at
// start-up, before any window exists, and again after an error, since a calculation may have
// stopped half way.
void InitArithmeticEnvironment();

}  // namespace numeric
