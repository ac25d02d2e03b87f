#pragma once
// The x87 unit's state, read and loaded directly, for tests that disturb it.

#include <cstdint>

namespace x87_testing {

#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kHaveX87 = true;
#else
inline constexpr bool kHaveX87 = false;
#endif

inline constexpr std::uint16_t kPrecisionControl = 0x0300;  // bits 8-9
inline constexpr std::uint16_t kPrecision53 = 0x0200;       // a double's significand
inline constexpr std::uint16_t kPrecision64 = 0x0300;       // the extended significand

inline std::uint16_t ControlWord() {
  std::uint16_t word = 0;
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("fnstcw %0" : "=m"(word));
#endif
  return word;
}

inline void LoadControlWord(std::uint16_t word) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("fldcw %0" : : "m"(word));
#else
  (void)word;
#endif
}

// The tag word: two bits a register, 11 for an empty one.
inline std::uint16_t TagWord() {
  std::uint32_t environment[7] = {};
#if defined(__x86_64__) || defined(__i386__)
  // fnstenv masks every condition; fldenv puts the word back as it was.
  asm volatile("fnstenv %0" : "=m"(environment));
  asm volatile("fldenv %0" : : "m"(environment));
#endif
  return static_cast<std::uint16_t>(environment[2]);
}

// Leaves a value on the register stack, as a calculation stopped half way may.
inline void PushOne() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("fld1");
#endif
}

// Rounds every x87 result to 53 bits from now on, as a library that loads its own control word
// and forgets to restore it would.
inline void DisturbPrecision() {
  LoadControlWord(static_cast<std::uint16_t>((ControlWord() & ~kPrecisionControl) | kPrecision53));
}

}  // namespace x87_testing
