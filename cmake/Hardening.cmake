# Debian's hardening flags (dpkg-buildflags with hardening=+all): fortified C library calls,
# stack protection, a relocation table made read-only and bound at start-up, and a
# position-independent executable. None of them changes what the arithmetic does. Sanitizer and
# fuzzing builds check the same things their own way and go without.
option(YINGLI_HARDEN "Build with Debian's hardening flags" ON)
if(NOT YINGLI_HARDEN OR YINGLI_SANITIZE OR YINGLI_FUZZ)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# _FORTIFY_SOURCE works only with the optimiser on: not in a Debug build.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
                    -fstack-protector-strong -fstack-clash-protection)
# Control-flow protection (Intel CET) exists on x86 only; gcc rejects the flag elsewhere.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  add_compile_options(-fcf-protection)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
