#pragma once
// ScaleByPowerOfTen(x, p) = x * 10^p in at most three rounded operations, by the small, middle
// and large powers in that order:
//   10^4999 = 10^7 * 10^384 * 10^4608,   10^-34 = 1 / 10^2 / 10^32.
// Each step multiplies when p is positive and divides when p is negative, so its roundings
// are those of the x87 unit and the result can differ from the nearest extended value in its
// last bits. p <= -5120 gives zero; the conversions never call it with p >= 5120.

#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"

namespace numeric {

template <typename T>
inline T ScaleByPowerOfTen(T x, int p) {
  if (p == 0) return x;
  const bool up = p > 0;
  const unsigned n = up ? static_cast<unsigned>(p) : 0u - static_cast<unsigned>(p);
  if (!up && n >= 5120) return T(0);

  const auto apply = [up](T value, T power) { return up ? value * power : value / power; };
  x = apply(x, PowersOfTen<T>::kSmall[n % 32]);
  const unsigned q = n / 32;
  if (q == 0) return x;
  if (q % 16 != 0) x = apply(x, PowersOfTen<T>::kMiddle[q % 16 - 1]);
  unsigned r = q / 16;
  if (r == 0) return x;
  // Only a caller outside the contract (p >= 5120) gets here with r > 9.
  for (; r > 9; r -= 9) x = apply(x, PowersOfTen<T>::kLarge[8]);
  return apply(x, PowersOfTen<T>::kLarge[r - 1]);
}

// ScaleByPowerOfTen(x, -n) for 0 <= n < 32, the small step alone. With n = 0 the division by
// 10^0 = 1 returns x unchanged, so that case needs no branch of its own.
template <typename T>
inline T ScaleDownBySmallPowerOfTen(T x, unsigned n) {
  return x / PowersOfTen<T>::kSmall[n];
}

}  // namespace numeric
