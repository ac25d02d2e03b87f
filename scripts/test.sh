#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in ten stages:
#   1. the Debian packages of both lists (scripts/deps.sh run test);
#   2. the format of every C++ source (scripts/check_format.sh);
#   3. the normal build in build/ (the default preset of CMakePresets.json) and all its tests;
#   4. the .deb made from build/, checked by lintian and the desktop's own validators;
#   5. the .deb installed, started under Xvfb, and the yingli that was installed before put back
#      (root or sudo only);
#   6. a second build in build-asan/ (the asan preset) with AddressSanitizer and
#      UndefinedBehaviorSanitizer, and all its tests again;
#   7. two widget tests of build/ under valgrind memcheck;
#   8. a short pass of each number text fuzzer (scripts/fuzz.sh, clang, build-fuzz/), 30 s each
#      or YINGLI_FUZZ_SECONDS;
#   9. a build in build-portable/ (the portable preset) with the portable extended type in place
#      of the x87 unit, and all its tests again;
#  10. the whole program cross-built for arm64 in build-arm64/, its numeric, checks and window
#      tests run under qemu-user, and its .deb (scripts/cross-arm64.sh).
# Every native build treats a compiler warning as an error (YINGLI_WERROR). Any failure stops the
# run with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${YINGLI_FUZZ_SECONDS:-30}
started=$SECONDS

stage() { echo "=== $* (at $((SECONDS - started)) s)"; }

stage "Debian packages"
scripts/deps.sh run test

stage "format"
scripts/check_format.sh

stage "build/: build and test"
scripts/build.sh default -DYINGLI_WERROR=ON
ctest --preset default -j"$jobs"

stage "the Debian package: lintian, metadata, hardening"
tests/package/deb_lint_test.sh build

stage "the Debian package: install, start, put back what was installed"
tests/package/keeps_installed_test.sh build

# A sanitizer report fails the test it comes from, the end-to-end test included (it starts the
# build's own yingli). LeakSanitizer ignores only what tests/sanitizer/lsan.supp lists: memory
# that system libraries keep until exit (the asan test preset sets the sanitizers' options).
stage "build-asan/: build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh asan -DYINGLI_WERROR=ON
ctest --preset asan -j"$jobs"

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
scripts/fuzz.sh "$fuzz_seconds" -DYINGLI_WERROR=ON

# The same program without the x87 unit, as on a machine that has none: every text the same.
stage "build-portable/: build and test with the portable extended type"
scripts/build.sh portable -DYINGLI_WERROR=ON
ctest --preset portable -j"$jobs"

stage "build-arm64/: cross-build for arm64, its tests under qemu-user, its .deb"
scripts/cross-arm64.sh

stage "all tests passed"
