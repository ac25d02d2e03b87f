#pragma once
// The powers of ten that scaling multiplies or divides by, each entry the extended value
// nearest to the exact power (ties to even). The hexadecimal significands were computed with
// exact integer arithmetic, rounding 10^k to 64 significant bits; 10^0 to 10^27 are exact.
// A test checks every entry against a correctly rounded decimal conversion.

namespace numeric {

// 10^k for k = 0 to 31.
inline constexpr long double kSmallPowersOfTen[32] = {
    0x0000000000000001p0L,   // 1e0
    0x000000000000000Ap0L,   // 1e1
    0x0000000000000064p0L,   // 1e2
    0x00000000000003E8p0L,   // 1e3
    0x0000000000002710p0L,   // 1e4
    0x00000000000186A0p0L,   // 1e5
    0x00000000000F4240p0L,   // 1e6
    0x0000000000989680p0L,   // 1e7
    0x0000000005F5E100p0L,   // 1e8
    0x000000003B9ACA00p0L,   // 1e9
    0x00000002540BE400p0L,   // 1e10
    0x000000174876E800p0L,   // 1e11
    0x000000E8D4A51000p0L,   // 1e12
    0x000009184E72A000p0L,   // 1e13
    0x00005AF3107A4000p0L,   // 1e14
    0x00038D7EA4C68000p0L,   // 1e15
    0x002386F26FC10000p0L,   // 1e16
    0x016345785D8A0000p0L,   // 1e17
    0x0DE0B6B3A7640000p0L,   // 1e18
    0x8AC7230489E80000p0L,   // 1e19
    0xAD78EBC5AC620000p3L,   // 1e20
    0xD8D726B7177A8000p6L,   // 1e21
    0x878678326EAC9000p10L,  // 1e22
    0xA968163F0A57B400p13L,  // 1e23
    0xD3C21BCECCEDA100p16L,  // 1e24
    0x84595161401484A0p20L,  // 1e25
    0xA56FA5B99019A5C8p23L,  // 1e26
    0xCECB8F27F4200F3Ap26L,  // 1e27
    0x813F3978F8940984p30L,  // 1e28
    0xA18F07D736B90BE5p33L,  // 1e29
    0xC9F2C9CD04674EDFp36L,  // 1e30
    0xFC6F7C4045812296p39L,  // 1e31
};

// 10^(32*k) for k = 1 to 15: index k - 1.
inline constexpr long double kMiddlePowersOfTen[15] = {
    0x9DC5ADA82B70B59Ep43L,    // 1e32
    0xC2781F49FFCFA6D5p149L,   // 1e64
    0xEFB3AB16C59B14A3p255L,   // 1e96
    0x93BA47C980E98CE0p362L,   // 1e128
    0xB616A12B7FE617AAp468L,   // 1e160
    0xE070F78D3927556Bp574L,   // 1e192
    0x8A5296FFE33CC930p681L,   // 1e224
    0xAA7EEBFB9DF9DE8Ep787L,   // 1e256
    0xD226FC195C6A2F8Cp893L,   // 1e288
    0x81842F29F2CCE376p1000L,  // 1e320
    0x9FA42700DB900AD2p1106L,  // 1e352
    0xC4C5E310AEF8AA17p1212L,  // 1e384
    0xF28A9C07E9B09C59p1318L,  // 1e416
    0x957A4AE1EBF7F3D4p1425L,  // 1e448
    0xB83ED8DC0795A262p1531L,  // 1e480
};

// 10^(512*m) for m = 1 to 9: index m - 1.
inline constexpr long double kLargePowersOfTen[9] = {
    0xE319A0AEA60E91C7p1637L,   // 1e512
    0xC976758681750C17p3338L,   // 1e1024
    0xB2B8353B3993A7E4p5039L,   // 1e1536
    0x9E8B3B5DC53D5DE5p6740L,   // 1e2048
    0x8CA554C020A1F0A6p8441L,   // 1e2560
    0xF9895D25D88B5A8Bp10141L,  // 1e3072
    0xDD5DC8A2BF27F3F8p11842L,  // 1e3584
    0xC46052028A20979Bp13543L,  // 1e4096
    0xAE3511626ED559F0p15244L,  // 1e4608
};

}  // namespace numeric
