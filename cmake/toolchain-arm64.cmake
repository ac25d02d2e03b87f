# Cross-building for arm64 (aarch64) with Debian's cross compiler (crossbuild-essential-arm64)
# against the arm64 libraries that dpkg's multiarch puts in /usr/lib/aarch64-linux-gnu:
#   cmake -S . -B build-arm64 --toolchain cmake/toolchain-arm64.cmake
# Tests run under qemu-user, which takes the arm64 loader and libraries from the same places.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Qt's code generators (moc, uic, rcc) are the build machine's own.
set(QT_HOST_PATH /usr)
