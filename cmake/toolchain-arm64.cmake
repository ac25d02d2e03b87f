# Cross-building for arm64 (aarch64) with Debian's cross compiler (crossbuild-essential-arm64)
# against the arm64 libraries that dpkg's multiarch puts in /usr/lib/aarch64-linux-gnu:
#   cmake -S . -B build-arm64 --toolchain cmake/toolchain-arm64.cmake
# Tests run under qemu-user, which takes the arm64 loader and libraries from the same places.
set(YINGLI_CROSS_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-cross.cmake)
