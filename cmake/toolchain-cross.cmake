# Cross-building with Debian's cross compilers (crossbuild-essential-ARCH) for one Debian
# architecture, named as dpkg names it:
#   cmake -S . -B build-s390x --toolchain cmake/toolchain-cross.cmake -DYINGLI_CROSS_ARCH=s390x
# Programs run under qemu-user (for i386, optionally on the machine itself). Libraries come from
# dpkg's multiarch directories (/usr/lib/TRIPLET), as the arm64 build's Qt does, or from a
# build of their sources with the cross compiler, as scripts/cross-core.sh builds GoogleTest.
if(NOT YINGLI_CROSS_ARCH)
  set(YINGLI_CROSS_ARCH "$ENV{YINGLI_CROSS_ARCH}")
endif()
# CMake reads this file again for each compiler check, which needs the architecture too.
set(ENV{YINGLI_CROSS_ARCH} "${YINGLI_CROSS_ARCH}")

# Debian's architecture -> the processor as the kernel names it, the GNU triplet of the cross
# compiler and of the multiarch directories, and qemu-user's program.
set(yingli_cross_table
    "arm64 aarch64 aarch64-linux-gnu qemu-aarch64"
    "armel armv5tel arm-linux-gnueabi qemu-arm"
    "armhf armv7l arm-linux-gnueabihf qemu-arm"
    "i386 i686 i686-linux-gnu qemu-i386"
    "mips64el mips64 mips64el-linux-gnuabi64 qemu-mips64el"
    "ppc64el ppc64le powerpc64le-linux-gnu qemu-ppc64le"
    "s390x s390x s390x-linux-gnu qemu-s390x")
set(yingli_cross_found OFF)
foreach(row IN LISTS yingli_cross_table)
  string(REPLACE " " ";" row "${row}")
  list(GET row 0 arch)
  if(arch STREQUAL YINGLI_CROSS_ARCH)
    list(GET row 1 CMAKE_SYSTEM_PROCESSOR)
    list(GET row 2 yingli_triplet)
    list(GET row 3 yingli_qemu)
    set(yingli_cross_found ON)
  endif()
endforeach()
if(NOT yingli_cross_found)
  message(FATAL_ERROR "YINGLI_CROSS_ARCH: \"${YINGLI_CROSS_ARCH}\" is none of arm64, armel, armhf, "
                      "i386, mips64el, ppc64el, s390x")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${yingli_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${yingli_triplet}-g++)
# Debian's multiarch directory is named for the i386 triplet, not the compiler's i686 one.
if(YINGLI_CROSS_ARCH STREQUAL "i386")
  set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
else()
  set(CMAKE_LIBRARY_ARCHITECTURE ${yingli_triplet})
endif()
# A kernel that runs 32-bit x86 programs runs i386's on the machine's own x87 unit, as an
# i386 machine would; YINGLI_CROSS_NATIVE=ON says so (scripts/cross-core.sh tries it).
if(YINGLI_CROSS_ARCH STREQUAL "i386" AND YINGLI_CROSS_NATIVE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "")
elseif(YINGLI_CROSS_ARCH STREQUAL "armel")
  # qemu-arm's default processor has every later instruction and a floating-point unit; armel's
  # least machine is ARMv5TE without one (soft-float), where an instruction that armel may not use
  # stops the test as it would stop the program.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${yingli_qemu} -cpu arm946)
elseif(YINGLI_CROSS_ARCH STREQUAL "mips64el")
  # qemu's default for a MIPS64r2 program (5KEf) ignores writes to the FPU's control register, so
  # a rounding mode left behind could never show; this MIPS64r2 keeps them, as the hardware does.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${yingli_qemu} -cpu MIPS64R2-generic)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${yingli_qemu})
endif()

# Qt's code generators (moc, uic, rcc) are the build machine's own.
set(QT_HOST_PATH /usr)
