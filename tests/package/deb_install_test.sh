#!/usr/bin/env bash
# The Debian package on this machine: makes it with CPack from a build folder (build/ unless
# given), installs it with apt-get, checks what it declares and installs, starts the installed
# /usr/bin/yingli on its own X server (installed_window.py), and removes the package again.
# Installing needs root, or sudo without a password; without either this says so and skips,
# except under CI (CI=true), where a package test that cannot run fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo)
elif [[ ${CI:-} == true ]]; then
  echo "FAIL  installing the package needs root or sudo without a password, and CI=true" >&2
  exit 1
else
  echo "SKIPPED: installing the package needs root or sudo without a password"
  exit 0
fi
apt_get() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes apt-get -y -qq "$@" >/dev/null
}
fail() {
  echo "FAIL  $*" >&2
  exit 1
}

out=$build/package
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$build/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$build/cpack.log")"
debs=("$out"/yingli_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single yingli_*.deb in $out"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libfontconfig1 \
  fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai; do
  [[ ", $depends," =~ ", $package"[\ ,] ]] || fail "Depends does not name $package"
done

# --reinstall: the version stays 1.0 from build to build, and a package left behind by an
# interrupted run must not stand in for this one.
trap 'apt_get remove --purge yingli' EXIT
apt_get install --reinstall --no-install-recommends "$deb"

# Exactly these files, and nothing else of the build.
expected="/usr/bin/yingli
/usr/share/applications/yingli.desktop
/usr/share/fontconfig/conf.avail/65-yingli-fonts.conf
/usr/share/icons/hicolor/32x32/apps/yingli.png"
installed=$(dpkg -L yingli | while read -r path; do if [[ -f $path ]]; then echo "$path"; fi; done |
  sort)
[[ $installed == "$expected" ]] || fail "installed files: $installed"

entry=/usr/share/applications/yingli.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Name) == "轴的应力校核" ]] || fail "Name=$(key Name)"
[[ $(key Exec) == yingli && -x /usr/bin/yingli ]] || fail "Exec=$(key Exec): not the installed binary"
icon=/usr/share/icons/hicolor/32x32/apps/$(key Icon).png
[[ -f $icon ]] || fail "Icon=$(key Icon): no $icon"
[[ $(identify -format %wx%h "$icon") == 32x32 ]] || fail "$icon is not 32x32"
cmp -s <(convert "$root/src/yingli/icons/mainicon.xpm" -depth 8 rgba:-) \
  <(convert "$icon" -depth 8 rgba:-) || fail "$icon differs from the application icon's pixels"

# The font aliases, once enabled, give the installed font packages' faces.
aliases=/usr/share/fontconfig/conf.avail/65-yingli-fonts.conf
cmp -s "$aliases" "$root/fonts/yingli-fonts.conf" || fail "$aliases is not fonts/yingli-fonts.conf"
config=$(mktemp)
printf '<fontconfig><include>/etc/fonts/fonts.conf</include><include>%s</include></fontconfig>\n' \
  "$aliases" >"$config"
for pair in "MS Sans Serif=WenQuanYi Micro Hei" "宋体=AR PL UMing CN" "楷体_GB2312=AR PL UKai CN"; do
  face=$(FONTCONFIG_FILE=$config fc-match "${pair%%=*}" family)
  [[ $face == "${pair#*=}"* ]] || fail "with $aliases enabled, ${pair%%=*} gives $face"
done
rm -f "$config"

python3 "$here/installed_window.py" /usr/bin/yingli

trap - EXIT
apt_get remove --purge yingli
[[ ! -e /usr/bin/yingli && ! -e $entry ]] || fail "removing the package left its files"
echo "ok    the package installs, runs and removes"
