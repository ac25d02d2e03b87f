#!/usr/bin/env bash
# The package's autopkgtest (debian/tests/control) as Debian's CI runs it, on this machine
# (autopkgtest's null runner): installs the packages that scripts/build-deb.sh made (build-deb/
# unless given) and the tests' dependencies, and runs the installed program's end-to-end tests
# on Xvfb and on a headless Weston. Then puts back the yingli that was installed before, or
# removes the package when there was none. Needs root, as deb_install_test.sh does.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_root
find_packages "${1:-}"

state=$(mktemp -d)
save_installed "$state/before"
trap 'restore_installed "$state/before"; rm -rf "$state"' EXIT
log=$(dirname "$changes")/autopkgtest.log
if ! "${sudo[@]}" autopkgtest --no-built-binaries "$changes" -- null >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  fail "autopkgtest; its log is $log"
fi
sed -n '/@@@@ summary/,$p' "$log"
echo "ok    the autopkgtest passes on Xvfb and on Weston"
