#!/usr/bin/env bash
# The packages are reproducible: reprotest builds the source package that scripts/build-deb.sh
# made (build-deb/ unless given) twice, the second time with every variation that it can make
# without a container: the build path, the time (faketime, 400 days on: left to itself,
# reprotest fakes the time only on every other run), the time zone, the locale, the
# umask, the environment, the home folder, the kernel's name and version (uname), the search
# path, the number of CPUs and address space randomisation. The user and group, the host and
# domain names (they need other users and a namespace of their own) and the order of files in
# a folder (disorderfs, FUSE) stay. The yingli and yingli-dbgsym .debs must be the same bit for
# bit; if not, diffoscope's report is kept in build-deb/reprotest/.
#   tests/package/reproducible_test.sh [build-deb]
# Builds the program twice without its tests (DEB_BUILD_OPTIONS=nocheck): what the tests do
# leaves nothing in the packages, and scripts/build-deb.sh runs them.
set -euo pipefail
source "$(dirname "$0")/common.sh"
out=$(cd "${1:-$root/build-deb}" && pwd)
found=("$out"/yingli_*.dsc)
[[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || fail "no single yingli_*.dsc in $out"
dsc=${found[0]}

# The varied build runs in reprotest's locale, Estonian, whose order of letters differs from C.
if ! locale -a 2>/dev/null | grep -qi '^et_EE\.utf-\?8$'; then
  need_root
  "${sudo[@]}" localedef -i et_EE -f UTF-8 et_EE.UTF-8
fi

store=$out/reprotest
rm -rf "$store"
log=$out/reprotest.log
if ! DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" reprotest --verbosity 1 --store-dir "$store" \
  --vary=-user_group,-domain_host,-fileordering \
  --vary=time.faketimes=+400days+7hours+13minutes "$dsc" '*.deb' >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  fail "reprotest: the packages differ or a build failed; the log is $log, diffoscope's report in $store"
fi
grep -E '^(=+|Reproduction successful|[0-9a-f]{64} )' "$log" | tail -n 6 || true
echo "ok    reprotest: the .debs are the same bit for bit under its variations"
