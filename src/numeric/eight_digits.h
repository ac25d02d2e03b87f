#pragma once
// Eight decimal digits in one 64-bit word, the first digit in the lowest byte (their order in
// memory on a little-endian machine). Reading and writing them a word at a time takes a few
// multiplications instead of a chain of eight dependent steps, and no branch on their number.

#include <bit>
#include <cstdint>
#include <cstring>

// amd64, i386, arm64 and the other little-endian machines; a big-endian one (Debian's s390x)
// would need the words byte-swapped.
static_assert(std::endian::native == std::endian::little, "digit words need little-endian bytes");

namespace numeric {

inline constexpr uint64_t kAsciiZeros = 0x3030303030303030;

inline uint64_t LoadEightBytes(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// How many bytes at the start of `word` are digits, 0 to 8. A byte is a digit when its high
// nibble and that of byte + 6 are both 3. The + 6 may carry out of a byte of 0xFA or more,
// which spoils only the bytes after that non-digit, and those are not counted.
inline unsigned LeadingDigitCount(uint64_t word) {
  const uint64_t nibbles =
      (word & 0xF0F0F0F0F0F0F0F0) | (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4);
  return static_cast<unsigned>(std::countr_zero(nibbles ^ 0x3333333333333333)) / 8;
}

// The value of eight digit values, one a byte, the first in the lowest: pairs, quads, then all.
inline uint64_t EightDigitsValue(uint64_t digits) {
  digits = digits * 10 + (digits >> 8);
  return (((digits & 0x000000FF000000FF) * 0x000F424000000064) +
          (((digits >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >>
         32;
}

// The value of the first `count` digits of `word`. They move up to the top bytes and zeros come
// in below them, as leading zeros that add nothing. The bytes after the digits may have
// borrowed from each other, but they are shifted out.
inline uint64_t LeadingDigitsValue(uint64_t word, unsigned count) {
  const unsigned halfShift = 4 * (8 - count);  // a shift by 64 in one step would be undefined
  return EightDigitsValue(((word - kAsciiZeros) << halfShift) << halfShift);
}

// The eight digit values of `value` < 10^8, one a byte, leading zeros included. The number
// splits into two halves of four digits, each half into two pairs and each pair into two
// digits, every quotient by a multiplication and a shift that is exact in its range, all the
// lanes of a word at once (no lane's product reaches the next lane).
inline uint64_t EightDigitValues(uint32_t value) {
  const uint64_t quads = value / 10000 | (uint64_t{value % 10000} << 32);
  const uint64_t hundreds = ((quads * 5243) >> 19) & 0x0000007F0000007F;  // n / 100, n < 10^4
  const uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;  // n / 10, n < 100
  return tens | ((pairs - tens * 10) << 8);
}

}  // namespace numeric
