#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the stages below, in order. A workflow
# preset of CMakePresets.json is one stage (it configures its build folder, builds it and runs its
# tests); a stage is one line of `stages`, its name and its command.
#   packages     the Debian packages of both lists (scripts/deps.sh run test)
#   format       the format of every C++ source (scripts/check_format.sh)
#   full         build/ and every test: unit (the numeric core and the checks), window (Qt Test,
#                offscreen; the command line) and end to end (under Xvfb)
#   memcheck     the widget tests labelled memcheck, of build/, under valgrind memcheck
#   deb          the source and binary packages built by dpkg-buildpackage (scripts/build-deb.sh,
#                build-deb/), checked by lintian and the desktop's own validators
#   reproducible the packages built twice more under reprotest's variations, the same bit for bit
#   deb-install  the .deb installed and started under Xvfb, its autopkgtest run (Xvfb and
#                Weston), and the yingli that was installed before put back (root or sudo only)
#   asan         build-asan/, AddressSanitizer and UndefinedBehaviorSanitizer, and every test:
#                the end-to-end tests run its yingli under the sanitizers
#   fuzz         a pass of each number text fuzzer (scripts/fuzz.sh, clang, build-fuzz/), 30 s
#                each or YINGLI_FUZZ_SECONDS
#   portable     build-portable/, the portable extended type in place of the x87 unit, and every
#                unit and window test
#   arm64        the program cross-built for arm64 in build-arm64/, its unit and window tests
#                under qemu-user (scripts/cross-arm64.sh)
#   i386 s390x armhf ppc64el mips64el armel
#                the numeric core and the checks cross-built for that architecture with their
#                tests, under qemu-user (i386 on this machine's own x87 unit, and on the portable
#                type; mips64el on a MIPS64r2, armel on an ARMv5TE with no floating-point unit;
#                scripts/cross-core.sh)
# Names given run those stages alone, in the order given; `quick`, the developer's loop (build/
# and its unit and window tests), runs only when named, as `full` runs all of it:
#   scripts/test.sh quick
#   scripts/test.sh asan portable
# Every build treats a compiler warning as an error (the presets set YINGLI_WERROR). Any failure
# stops the run with a non-zero status; each stage's time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
fuzz_seconds=${YINGLI_FUZZ_SECONDS:-30}

workflow() { cmake --workflow --preset "$1"; }

# valgrind's options and suppressions are in tests/CMakeLists.txt; its reports go to files, shown
# here when a test fails.
memcheck() {
  ctest --test-dir "$1" -T memcheck -L '^memcheck$' --no-tests=error ||
    { cat "$1"/Testing/Temporary/MemoryChecker.*.log >&2; return 1; }
}

# The Debian packages as Debian builds them, without their tests, which build/ has run.
package() {
  DEB_BUILD_OPTIONS=nocheck scripts/build-deb.sh
  tests/package/deb_lint_test.sh build-deb build
}

# Installed as a user installs them, and as Debian's CI tests them.
installed() {
  tests/package/keeps_installed_test.sh build-deb
  tests/package/autopkgtest_test.sh build-deb
}

stages=(
  "packages     scripts/deps.sh run test"
  "format       scripts/check_format.sh"
  "full         workflow full"
  "memcheck     memcheck build"
  "deb          package"
  "reproducible tests/package/reproducible_test.sh build-deb"
  "deb-install  installed"
  "asan         workflow asan"
  "fuzz         scripts/fuzz.sh $fuzz_seconds"
  "portable     workflow portable"
  "arm64        scripts/cross-arm64.sh"
  "i386         scripts/cross-core.sh i386"
  "s390x        scripts/cross-core.sh s390x"
  "armhf        scripts/cross-core.sh armhf"
  "ppc64el      scripts/cross-core.sh ppc64el"
  "mips64el     scripts/cross-core.sh mips64el"
  "armel        scripts/cross-core.sh armel"
)
on_request=(
  "quick        workflow quick"
)

selected=()
if (($# == 0)); then
  selected=("${stages[@]}")
else
  for name in "$@"; do
    found=
    for stage in "${stages[@]}" "${on_request[@]}"; do
      [[ ${stage%% *} == "$name" ]] && found=$stage
    done
    [[ -n $found ]] || { echo "$0: no stage $name" >&2; exit 2; }
    selected+=("$found")
  done
fi

times=()
for stage in "${selected[@]}"; do
  read -r name command <<<"$stage"
  echo "=== $name: $command"
  started=$SECONDS
  read -ra words <<<"$command"
  "${words[@]}"
  times+=("$(printf '%-12s %5d s' "$name" $((SECONDS - started)))")
  echo "=== $name passed in $((SECONDS - started)) s"
done
echo "=== all passed"
printf '%s\n' "${times[@]}"
