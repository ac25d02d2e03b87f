#!/usr/bin/env bash
# arm64 for real: cross-builds the whole program for arm64 into build-arm64/ (Debian's cross
# compiler, the arm64 libraries of dpkg's multiarch, the portable extended type), runs the
# numeric, checks and offscreen window tests under qemu-user. The arm64 packages come from
# debian/ as Debian's cross builders make them: scripts/build-deb.sh arm64.
# Installs what scripts/packages-arm64.txt lists first, adding the arm64 architecture to dpkg.
#   scripts/cross-arm64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-arm64
jobs=$(nproc)

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
missing=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done <scripts/packages-arm64.txt
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
  # The arm64 C library must have the version of the machine's own, so apt may upgrade that
  # and `locales` with it, which rebuilds the locale archive without the zh_CN.UTF-8 that
  # scripts/deps.sh made: that makes it again.
  scripts/deps.sh
fi

cmake -S . -B "$build" --toolchain "$PWD/cmake/toolchain-arm64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DYINGLI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"
readelf -h "$build/yingli" | grep -q 'Machine: *AArch64' || { echo "yingli is not an arm64 program" >&2; exit 1; }

# The end-to-end tests drive an X server with x86 tools; the widget tests cover the window.
# command_line_test starts yingli as a program of its own, which the kernel cannot run without
# qemu registered as the loader of arm64 programs (binfmt_misc), and CI has no such thing.
# Under qemu the seeded run of 3000 user actions takes minutes, past Qt Test's 5-minute limit.
(cd "$build" && QTEST_FUNCTION_TIMEOUT=1800000 ctest --output-on-failure --no-tests=error \
  -j"$jobs" -LE e2e -E '^command_line_test$')
