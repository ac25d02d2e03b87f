#pragma once
// Extended arithmetic as the checks need it: every operation rounds to a 64-bit significand,
// and a trapped condition throws at the operation that meets it.
//
// The conditions are told from the operands and the result, never from the status flags: g++
// may move or drop a flag test, but it cannot reorder a test of the values themselves. No NaN
// or infinity ever enters a check (a parse rejects a text that would overflow), so an infinite
// result of finite operands is an overflow, and zero divided by zero is the only invalid
// operation there is.

#include <cmath>

#include "numeric/errors.h"
#include "numeric/extended.h"

namespace numeric {

inline Extended CheckedResult(Extended result) {
  if (IsInfinity(result)) throw EOverflow();
  return result;
}

inline Extended Add(Extended a, Extended b) {
  return CheckedResult(a + b);
}
inline Extended Subtract(Extended a, Extended b) {
  return CheckedResult(a - b);
}
inline Extended Multiply(Extended a, Extended b) {
  return CheckedResult(a * b);
}

inline Extended Divide(Extended a, Extended b) {
  if (b == 0) {
    if (a == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return CheckedResult(a / b);
}

// Rounds an extended value to a double: a second rounding after the one to extended, subnormal
// below the normal range, a zero of the same sign at half the smallest subnormal or less, and
// EOverflow past the largest double.
inline double StoreDouble(Extended x) {
  const double stored = static_cast<double>(x);
  if (std::isinf(stored) && !IsInfinity(x)) throw EOverflow();
  return stored;
}

}  // namespace numeric
