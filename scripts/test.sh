#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in eight stages:
#   1. the Debian packages of both lists (scripts/deps.sh run test);
#   2. the normal build in build/ and all its tests;
#   3. the .deb made from build/, checked by lintian and the desktop's own validators;
#   4. the .deb installed, started under Xvfb, and the yingli that was installed before put back
#      (root or sudo only);
#   5. a second build in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer, and
#      all its tests again;
#   6. two widget tests of build/ under valgrind memcheck;
#   7. a short pass of each number text fuzzer (scripts/fuzz.sh, clang, build-fuzz/), 30 s each
#      or YINGLI_FUZZ_SECONDS;
#   8. a build in build-portable/ with the portable extended type in place of the x87 unit, and
#      all its tests again.
# Any failure stops the run with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${YINGLI_FUZZ_SECONDS:-30}
started=$SECONDS

stage() { echo "=== $* (at $((SECONDS - started)) s)"; }

stage "Debian packages"
scripts/deps.sh run test

stage "build/: build and test"
scripts/build.sh build
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

stage "the Debian package: lintian, metadata, hardening"
tests/package/deb_lint_test.sh build

stage "the Debian package: install, start, put back what was installed"
tests/package/keeps_installed_test.sh build

# A sanitizer report fails the test it comes from, the end-to-end test included (it starts the
# build's own yingli). LeakSanitizer ignores only what tests/sanitizer/lsan.supp lists: memory
# that system libraries keep until exit.
stage "build-asan/: build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DYINGLI_SANITIZE=ON -DYINGLI_BUILD_BENCH=OFF
(
  cd build-asan
  export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
  export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --output-on-failure --no-tests=error -j"$jobs"
)

# valgrind carries out x87 80-bit arithmetic in 64-bit doubles, so a test that compares
# computed digits cannot pass under it. These two build the whole window (form, fonts, pages,
# icons) and show the error box, and compare no computed digits. A memcheck error, or a block
# definitely lost, fails the run; tests/sanitizer/valgrind.supp holds reports of Qt's and the
# system's own libraries only.
stage "valgrind memcheck over widget tests"
for test in form_layout_test application_test; do
  echo "valgrind: $test"
  env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE -u FC_LANG \
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 valgrind --quiet --error-exitcode=99 \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --num-callers=40 --suppressions=tests/sanitizer/valgrind.supp \
    "build/tests/window/$test" -silent
done

stage "fuzzers: ${fuzz_seconds} s each"
scripts/fuzz.sh "$fuzz_seconds"

# The same program without the x87 unit, as on a machine that has none: every text the same.
stage "build-portable/: build and test with the portable extended type"
scripts/build.sh build-portable -DYINGLI_PORTABLE_EXTENDED=ON -DYINGLI_BUILD_BENCH=OFF
(cd build-portable && ctest --output-on-failure --no-tests=error -j"$jobs")

stage "all tests passed"
