#pragma once
// A text of at most 16 bytes in one SSE2 register, the first byte lowest and zeros past the
// end, classified all at once, one bit a byte. Most field texts fit, and then reading them
// needs no loop and no branch on where a digit run ends.

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace numeric {

constexpr size_t kShortTextLength = 16;

template <typename T>
T LoadBytes(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// a or b by a mask of all ones or all zeros: the compiler would turn a conditional expression
// with costly operands into a branch.
template <typename T>
T Choose(bool condition, T a, T b) {
  const T mask = T{0} - T{condition};
  return (a & mask) | (b & ~mask);
}
inline const char* Choose(bool condition, const char* a, const char* b) {
  return reinterpret_cast<const char*>(
      Choose(condition, reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b)));
}

// The first and the second eight bytes of a text of at most 16, zeros past its end, each load
// inside the text. From 8 bytes on: the first eight, and the eight that end at the end shifted
// down. Under 8, two 4-byte loads, the second ending at the end, or under 4 the first, middle
// and last byte; the loads of the case not taken read inside the text as well, or from zeros,
// as a branch there would often be mispredicted.
struct ShortTextWords {
  uint64_t first;
  uint64_t second;
};

inline ShortTextWords LoadShortText(std::string_view text) {  // text.size() <= 16
  const size_t size = text.size();
  if (size >= 8) {
    const unsigned pastEnd = static_cast<unsigned>(16 - size);  // 0 to 8 bytes
    const uint64_t lastEight = LoadBytes<uint64_t>(text.data() + size - 8);
    return {LoadBytes<uint64_t>(text.data()), (lastEight >> (4 * pastEnd)) >> (4 * pastEnd)};
  }
  static constexpr char kZeros[4] = {};
  const bool fourOrMore = size >= 4;
  const char* const four = Choose(fourOrMore, text.data(), kZeros);
  const size_t fourEnd = Choose<size_t>(fourOrMore, size, 4);
  const uint64_t fromFours =
      LoadBytes<uint32_t>(four) | uint64_t{LoadBytes<uint32_t>(four + fourEnd - 4)}
                                      << (8 * (fourEnd - 4));
  const char* const one = Choose(size != 0, text.data(), kZeros);
  const size_t oneEnd = std::clamp<size_t>(size, 1, 3);
  const auto byte = [one](size_t at) {
    return uint64_t{LoadBytes<unsigned char>(one + at)} << (8 * at);
  };
  const uint64_t fromOnes = byte(0) | byte(oneEnd / 2) | byte(oneEnd - 1);
  return {Choose(fourOrMore, fromFours, fromOnes), 0};
}

inline __m128i ToVector(ShortTextWords words) {  // in registers, not through memory
  return _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<int64_t>(words.first)),
                            _mm_cvtsi64_si128(static_cast<int64_t>(words.second)));
}

// All ones in each byte that is a digit.
inline __m128i DigitBytes(__m128i bytes) {
  return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                       _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
}

// All ones in each byte before `index` (0 to 16), from a table: a load costs less than making
// the mask.
inline __m128i BytesBefore(unsigned index) {
  static constexpr char kOnes[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kOnes + 16 - index));
}

// One bit a byte, bit i for byte i, from bytes of all ones or zeros.
inline uint64_t ByteMask(__m128i bytes) {
  return static_cast<uint32_t>(_mm_movemask_epi8(bytes));
}

inline uint64_t BytesEqualTo(__m128i bytes, char c) {
  return ByteMask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
}

}  // namespace numeric
