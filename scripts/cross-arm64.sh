#!/usr/bin/env bash
# arm64 for real: cross-builds the whole program for arm64 into build-arm64/ (Debian's cross
# compiler, the arm64 libraries of dpkg's multiarch, the portable extended type), runs the
# numeric, checks and offscreen window tests under qemu-user. The arm64 packages come from
# debian/ as Debian's cross builders make them: scripts/build-deb.sh arm64.
# Installs what scripts/packages-arm64.txt lists first (scripts/install-packages.sh, which adds
# the arm64 architecture to dpkg).
#   scripts/cross-arm64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-arm64"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

scripts/install-packages.sh scripts/packages-arm64.txt

# The arm64 presets of CMakePresets.json: warnings are errors, and the test preset runs the unit
# and window tests without the end-to-end tests, which drive an X server with x86 tools (the
# widget tests cover the window), and without command_line_test, report_test and pdf_stamp_test,
# which start yingli as a program of its own, which the kernel cannot run without qemu registered
# as the loader of arm64 programs (binfmt_misc), and CI has no such thing. Under qemu the seeded run of 3000 user actions takes
# minutes, past Qt Test's 5-minute limit: the preset gives each test function 30 minutes.
cmake --workflow --preset arm64
readelf -h "$build/yingli" | grep -q 'Machine: *AArch64' || { echo "yingli is not an arm64 program" >&2; exit 1; }

