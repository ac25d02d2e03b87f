#!/usr/bin/env bash
# The Debian package as a distribution would check it, without installing it: makes it with
# CPack from a build folder (build/ unless given), runs lintian (no error, no warning), and
# checks what lintian does not: the hardening and stripping of the binary (also of
# `cmake --install --strip`), the AppStream metainfo and the desktop entry with their own
# validators, the icons against their drawing, and that the package, its changelog, its
# metainfo and `yingli --version` all give the project's version.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(cd "${1:-$root/build}" && pwd)

make_deb "$build"
echo "$(basename "$deb")"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree/deb"

# lintian: infos and pedantic hints are shown, and README.md says why each one stays.
report=$(lintian --display-info --pedantic --fail-on error,warning "$deb" 2>/dev/null) ||
  fail "lintian: $report"
echo "lintian: ${report:-no tags}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
[[ $(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version) == "$version" ]] ||
  fail "packaging/changelog's newest entry is not $version"
id=$(sed -n 's/^YINGLI_APP_ID:.*=//p' "$build/CMakeCache.txt")
metainfo=$tree/deb/usr/share/metainfo/$id.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "$id.metainfo.xml has no release $version"
[[ $("$build/yingli" --version) == "yingli $version" ]] || fail "yingli --version"

# The binary of the package, and the one `cmake --install --strip` puts.
DESTDIR=$tree/install cmake --install "$build" --prefix /usr --strip >/dev/null
for binary in "$tree/deb/usr/bin/yingli" "$tree/install/usr/bin/yingli"; do
  sections=$(readelf -SW "$binary")
  for section in .symtab .comment .debug_info; do
    [[ $sections != *" $section "* ]] || fail "$binary has a $section section: not stripped"
  done
  [[ $(readelf -hW "$binary") == *"DYN (Position-Independent Executable"* ]] ||
    fail "$binary is not position-independent"
  [[ $(readelf -lW "$binary") == *GNU_RELRO* ]] || fail "$binary has no read-only relocations"
  [[ $(readelf -dW "$binary") =~ \(BIND_NOW\)|\(FLAGS\).*NOW ]] ||
    fail "$binary does not bind its symbols at start-up"
  symbols=$(readelf --dyn-syms -W "$binary")
  [[ $symbols == *__stack_chk_fail* ]] || fail "$binary has no stack protector"
  [[ $symbols =~ __[a-z]+_chk@ ]] || fail "$binary calls no fortified functions"
done
cmp -s <(cd "$tree/deb" && find . | sort) <(cd "$tree/install" && find . | sort) ||
  fail "the package and cmake --install put different files"

# AppStream: the metainfo alone and with the files it names (desktop entry, icons).
for check in "validate --no-net --pedantic --strict $metainfo" "validate-tree --no-net --pedantic --strict $tree/deb"; do
  # shellcheck disable=SC2086
  report=$(appstreamcli $check 2>&1) || fail "appstreamcli $check: $report"
  [[ $(grep -c . <<<"$report") -eq 1 ]] || fail "appstreamcli $check: $report"
done
entry=$tree/deb/usr/share/applications/$id.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
grep -qx "StartupNotify=true" "$entry" || fail "$id.desktop: no StartupNotify=true"
grep -qx "Icon=$id" "$entry" || fail "$id.desktop: the icon is not $id"

# Every icon is its drawing at its size.
icons=$tree/deb/usr/share/icons/hicolor
svg=$icons/scalable/apps/$id.svg
cmp -s "$svg" "$root/desktop/icons/yingli.svg" || fail "the scalable icon is not desktop/icons/yingli.svg"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x$size/apps/$id.png
  [[ $(identify -format %wx%h "$png") == "${size}x$size" ]] || fail "$png is not ${size}x$size"
  cmp -s <(rsvg-convert -w "$size" -h "$size" "$svg" | convert png:- -depth 8 rgba:-) \
    <(convert "$png" -depth 8 rgba:-) || fail "$png is not the drawing at $size pixels"
done

# The manual page reads without a complaint from man.
report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tree/deb/usr/share/man/man1/yingli.1.gz" 2>&1 >/dev/null)
[[ -z $report ]] || fail "man yingli: $report"
echo "ok    the package passes lintian, its metadata validates, its binary is hardened and stripped"
