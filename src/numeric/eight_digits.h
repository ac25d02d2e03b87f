#pragma once
// Eight decimal digits in one 64-bit word, the first digit in the lowest byte: their order in
// memory read as a little-endian word. Reading and writing them a word at a time takes a few
// multiplications instead of a chain of eight dependent steps, and no branch on their number.

#include <bit>
#include <cstdint>
#include <cstring>

namespace numeric {

inline constexpr uint64_t kAsciiZeros = 0x3030303030303030;

// Eight bytes as a word, the first byte lowest on any machine ("12345678" -> 0x3837363534333231);
// a big-endian one (s390x) swaps them after the load.
inline uint64_t LoadEightBytes(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The inverse: the lowest byte of `word` first in memory.
inline void StoreEightBytes(char* at, uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(at, &word, 8);
}

// How many bytes at the start of `word` are digits, 0 to 8. A byte is a digit when its high
// nibble and that of byte + 6 are both 3. The + 6 may carry out of a byte of 0xFA or more,
// which spoils only the bytes after that non-digit, and those are not counted.
//   "12a45678": nibbles 0x...663333 (byte 2, 'a' = 0x61, gives 0x66), so 2
inline unsigned LeadingDigitCount(uint64_t word) {
  const uint64_t nibbles =
      (word & 0xF0F0F0F0F0F0F0F0) | (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4);
  return static_cast<unsigned>(std::countr_zero(nibbles ^ 0x3333333333333333)) / 8;
}

// The number that eight digit values spell, one value a byte, the first (most significant) in
// the lowest byte: pairs, then quads, then all eight. With the digits 1 2 3 4 5 6 7 8:
//   bytes (lowest first)            1  2  3  4  5  6  7  8
//   * 10 + next byte: pairs in the even bytes   12 . 34 . 56 . 78 .
//   the pairs 12, 56 (bytes 0 and 4) weigh 10^6 and 10^2 (0x0F4240, 0x64), the pairs 34, 78
//   (bytes 2 and 6) weigh 10^4 and 1 (0x2710, 0x01); the two products' sum holds
//   12*10^6 + 34*10^4 + 56*10^2 + 78 in its upper 32 bits.
inline uint64_t JoinEightDigits(uint64_t digits) {
  digits = digits * 10 + (digits >> 8);
  return (((digits & 0x000000FF000000FF) * 0x000F424000000064) +
          (((digits >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >>
         32;
}

// The value of the first `count` digits of `word`. They move up to the top bytes and zeros come
// in below them, as leading zeros that add nothing. The bytes after the digits may have
// borrowed from each other, but they are shifted out.
//   "123xxxxx", count 3: 0 0 0 0 0 1 2 3 -> 123
inline uint64_t LeadingDigitsValue(uint64_t word, unsigned count) {
  const unsigned halfShift = 4 * (8 - count);  // a shift by 64 in one step would be undefined
  return JoinEightDigits(((word - kAsciiZeros) << halfShift) << halfShift);
}

// The eight digit values of `value` < 10^8, one a byte, the first in the lowest, leading zeros
// included: the inverse of JoinEightDigits. The number splits into two halves of four digits,
// each half into two pairs and each pair into two digits, every quotient by a multiplication
// and a shift that is exact in its range, all the lanes of a word at once (no lane's product
// reaches the next lane):
//   12345678 -> quads 1234 | 5678 (bytes 0 and 4) -> pairs 12 34 | 56 78 -> 1 2 3 4 5 6 7 8
inline uint64_t SplitEightDigits(uint32_t value) {
  const uint64_t quads = value / 10000 | (uint64_t{value % 10000} << 32);
  const uint64_t hundreds = ((quads * 5243) >> 19) & 0x0000007F0000007F;  // n / 100, n < 10^4
  const uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;  // n / 10, n < 100
  return tens | ((pairs - tens * 10) << 8);
}

}  // namespace numeric
