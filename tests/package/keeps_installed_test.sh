#!/usr/bin/env bash
# The package test leaves the machine as it found it: with a yingli of another version
# installed (a dummy 0.1, marked as installed automatically), deb_install_test.sh installs and
# tests the new package, and afterwards the dummy is installed again, with the same version,
# mark and files. Whatever yingli was installed before this test is put back at its end.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_root

work=$(mktemp -d)
save_installed "$work/before"
trap 'restore_installed "$work/before"; rm -rf "$work"' EXIT

dummy=$work/dummy
mkdir -p "$dummy/DEBIAN" "$dummy/usr/bin"
printf '#!/bin/sh\necho "an older yingli"\n' >"$dummy/usr/bin/yingli"
chmod 755 "$dummy/usr/bin/yingli"
(cd "$dummy" && md5sum usr/bin/yingli >DEBIAN/md5sums)
cat >"$dummy/DEBIAN/control" <<'CONTROL'
Package: yingli
Version: 0.1
Architecture: all
Maintainer: The yingli authors <yingli@yingli.invalid>
Description: an older yingli, for the package test
CONTROL
dpkg-deb --root-owner-group --build "$dummy" "$work/yingli_0.1_all.deb" >/dev/null
apt_get install --allow-downgrades --allow-change-held-packages "$work/yingli_0.1_all.deb"
"${sudo[@]}" apt-mark auto yingli >/dev/null
before=$(fingerprint)

"$here/deb_install_test.sh" "$@"

[[ $(fingerprint) == "$before" ]] ||
  fail "the installed yingli 0.1 came back changed: $(diff <(fingerprint) <(echo "$before"))"
[[ $(/usr/bin/yingli) == "an older yingli" ]] || fail "/usr/bin/yingli is not the older one"
echo "ok    an installed yingli 0.1 is the same after the package test"
