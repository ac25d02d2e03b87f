#pragma once
// The powers of ten: as 64-bit integers, and as the extended values that scaling multiplies or
// divides by, each the extended value nearest to the exact power (ties to even). The
// hexadecimal significands were computed with exact integer arithmetic, rounding 10^k to 64
// significant bits; 10^0 to 10^27 are exact. A test checks every entry against a correctly
// rounded decimal conversion.

#include <array>
#include <cstdint>

#include "numeric/extended.h"

namespace numeric {

// 10^0 to 10^19, every power of ten that a 64-bit integer holds.
inline constexpr std::array<uint64_t, 20> kIntegerPowersOfTen = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

template <typename T>
struct PowersOfTen {
  // 10^k for k = 0 to 31.
  static constexpr T kSmall[32] = {
      MakeExtended<T>(0x0000000000000001, 0),   // 1e0
      MakeExtended<T>(0x000000000000000A, 0),   // 1e1
      MakeExtended<T>(0x0000000000000064, 0),   // 1e2
      MakeExtended<T>(0x00000000000003E8, 0),   // 1e3
      MakeExtended<T>(0x0000000000002710, 0),   // 1e4
      MakeExtended<T>(0x00000000000186A0, 0),   // 1e5
      MakeExtended<T>(0x00000000000F4240, 0),   // 1e6
      MakeExtended<T>(0x0000000000989680, 0),   // 1e7
      MakeExtended<T>(0x0000000005F5E100, 0),   // 1e8
      MakeExtended<T>(0x000000003B9ACA00, 0),   // 1e9
      MakeExtended<T>(0x00000002540BE400, 0),   // 1e10
      MakeExtended<T>(0x000000174876E800, 0),   // 1e11
      MakeExtended<T>(0x000000E8D4A51000, 0),   // 1e12
      MakeExtended<T>(0x000009184E72A000, 0),   // 1e13
      MakeExtended<T>(0x00005AF3107A4000, 0),   // 1e14
      MakeExtended<T>(0x00038D7EA4C68000, 0),   // 1e15
      MakeExtended<T>(0x002386F26FC10000, 0),   // 1e16
      MakeExtended<T>(0x016345785D8A0000, 0),   // 1e17
      MakeExtended<T>(0x0DE0B6B3A7640000, 0),   // 1e18
      MakeExtended<T>(0x8AC7230489E80000, 0),   // 1e19
      MakeExtended<T>(0xAD78EBC5AC620000, 3),   // 1e20
      MakeExtended<T>(0xD8D726B7177A8000, 6),   // 1e21
      MakeExtended<T>(0x878678326EAC9000, 10),  // 1e22
      MakeExtended<T>(0xA968163F0A57B400, 13),  // 1e23
      MakeExtended<T>(0xD3C21BCECCEDA100, 16),  // 1e24
      MakeExtended<T>(0x84595161401484A0, 20),  // 1e25
      MakeExtended<T>(0xA56FA5B99019A5C8, 23),  // 1e26
      MakeExtended<T>(0xCECB8F27F4200F3A, 26),  // 1e27
      MakeExtended<T>(0x813F3978F8940984, 30),  // 1e28
      MakeExtended<T>(0xA18F07D736B90BE5, 33),  // 1e29
      MakeExtended<T>(0xC9F2C9CD04674EDF, 36),  // 1e30
      MakeExtended<T>(0xFC6F7C4045812296, 39),  // 1e31
  };

  // 10^(32*k) for k = 1 to 15: index k - 1.
  static constexpr T kMiddle[15] = {
      MakeExtended<T>(0x9DC5ADA82B70B59E, 43),    // 1e32
      MakeExtended<T>(0xC2781F49FFCFA6D5, 149),   // 1e64
      MakeExtended<T>(0xEFB3AB16C59B14A3, 255),   // 1e96
      MakeExtended<T>(0x93BA47C980E98CE0, 362),   // 1e128
      MakeExtended<T>(0xB616A12B7FE617AA, 468),   // 1e160
      MakeExtended<T>(0xE070F78D3927556B, 574),   // 1e192
      MakeExtended<T>(0x8A5296FFE33CC930, 681),   // 1e224
      MakeExtended<T>(0xAA7EEBFB9DF9DE8E, 787),   // 1e256
      MakeExtended<T>(0xD226FC195C6A2F8C, 893),   // 1e288
      MakeExtended<T>(0x81842F29F2CCE376, 1000),  // 1e320
      MakeExtended<T>(0x9FA42700DB900AD2, 1106),  // 1e352
      MakeExtended<T>(0xC4C5E310AEF8AA17, 1212),  // 1e384
      MakeExtended<T>(0xF28A9C07E9B09C59, 1318),  // 1e416
      MakeExtended<T>(0x957A4AE1EBF7F3D4, 1425),  // 1e448
      MakeExtended<T>(0xB83ED8DC0795A262, 1531),  // 1e480
  };

  // 10^(512*m) for m = 1 to 9: index m - 1.
  static constexpr T kLarge[9] = {
      MakeExtended<T>(0xE319A0AEA60E91C7, 1637),   // 1e512
      MakeExtended<T>(0xC976758681750C17, 3338),   // 1e1024
      MakeExtended<T>(0xB2B8353B3993A7E4, 5039),   // 1e1536
      MakeExtended<T>(0x9E8B3B5DC53D5DE5, 6740),   // 1e2048
      MakeExtended<T>(0x8CA554C020A1F0A6, 8441),   // 1e2560
      MakeExtended<T>(0xF9895D25D88B5A8B, 10141),  // 1e3072
      MakeExtended<T>(0xDD5DC8A2BF27F3F8, 11842),  // 1e3584
      MakeExtended<T>(0xC46052028A20979B, 13543),  // 1e4096
      MakeExtended<T>(0xAE3511626ED559F0, 15244),  // 1e4608
  };
};

// The tables of the build's type.
inline constexpr const auto& kSmallPowersOfTen = PowersOfTen<Extended>::kSmall;
inline constexpr const auto& kMiddlePowersOfTen = PowersOfTen<Extended>::kMiddle;
inline constexpr const auto& kLargePowersOfTen = PowersOfTen<Extended>::kLarge;

}  // namespace numeric
