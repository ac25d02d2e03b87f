#!/usr/bin/env bash
# The numeric core and the checks, with their GoogleTest tests and the fuzz corpus replays (the
# number texts' only on i386's x87 unit, the command line's on all), cross-built for one Debian
# architecture with Debian's cross compiler and run under qemu-user (on the processor that
# cmake/toolchain-cross.cmake names):
#   scripts/cross-core.sh s390x        (arm64 armel armhf i386 mips64el ppc64el s390x)
# No Qt: the window is not built. i386 builds twice, on its own x87 unit (build-cross-i386/)
# and on the portable type (build-cross-i386-portable/); every other architecture has only
# the portable type (build-cross-ARCH/). Programs are linked statically, so qemu needs no
# libraries of the target's; i386's run on the machine itself when its kernel runs 32-bit x86
# programs, else under qemu-i386.
# GoogleTest comes from its sources (/usr/src/googletest), built with the same cross compiler:
# that takes no foreign architecture in dpkg, whose libraries apt would hold to the versions of
# the machine's own. Installs what scripts/packages-cross-core.txt lists first.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:?usage: scripts/cross-core.sh ARCH}
jobs=$(nproc)

# The list names its packages for any architecture, ARCH standing for this one.
list=$(mktemp)
trap 'rm -f "$list"' EXIT
sed "s/ARCH/$arch/g" scripts/packages-cross-core.txt >"$list"
scripts/install-packages.sh "$list"

toolchain=$PWD/cmake/toolchain-cross.cmake
cross=(--toolchain "$toolchain" -DYINGLI_CROSS_ARCH="$arch" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_EXE_LINKER_FLAGS=-static)
if [[ $arch == i386 ]]; then
  # A static 32-bit program that the kernel runs here runs every test the same way.
  probe=$(mktemp -d)
  echo 'int main() { return 0; }' >"$probe/probe.c"
  if i686-linux-gnu-gcc -static "$probe/probe.c" -o "$probe/probe" && "$probe/probe" 2>/dev/null; then
    cross+=(-DYINGLI_CROSS_NATIVE=ON)
    echo "i386: on this machine's own unit"
  else
    echo "i386: under qemu-i386"
  fi
  rm -rf "$probe"
fi

gtest=build-cross-$arch-googletest
cmake -S /usr/src/googletest -B "$gtest" "${cross[@]}" -DBUILD_GMOCK=OFF \
  -DCMAKE_INSTALL_PREFIX="$PWD/$gtest/install" >/dev/null
cmake --build "$gtest" -j"$jobs" >/dev/null
cmake --install "$gtest" >/dev/null
gtest_dir=$(dirname "$(find "$PWD/$gtest/install" -name GTestConfig.cmake | head -1)")

builds=("build-cross-$arch:OFF")
[[ $arch == i386 ]] && builds+=("build-cross-$arch-portable:ON")
for entry in "${builds[@]}"; do
  build=${entry%%:*}
  portable=${entry##*:}
  cmake -S . -B "$build" "${cross[@]}" -DYINGLI_WERROR=ON -DYINGLI_BUILD_GUI=OFF \
    -DYINGLI_BUILD_BENCH=OFF -DBUILD_TESTING=ON -DYINGLI_PORTABLE_EXTENDED="$portable" \
    -DGTest_DIR="$gtest_dir" >/dev/null
  cmake --build "$build" -j"$jobs"
  start=$(date +%s)
  (cd "$build" && ctest --output-on-failure --no-tests=error -j"$jobs" -L unit)
  echo "$arch ($build): $(($(date +%s) - start)) s"
done
