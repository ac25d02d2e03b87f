#!/usr/bin/env bash
# The Debian package on this machine: takes the yingli .deb that scripts/build-deb.sh made (in
# build-deb/ unless given), installs it with apt-get, checks what it declares and installs,
# starts the installed /usr/bin/yingli on its own X server (installed_window.py), and then puts
# back the yingli that was installed before, whatever its version, or removes the package when
# there was none.
# Installing needs root, or sudo without a password; without either this says so and skips,
# except under CI (CI=true), where a package test that cannot run fails.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_root
find_packages "${1:-}"

# The platform plugins that yingli loads: X11's comes with libqt6gui6, Wayland's with
# qt6-wayland; qt6-qpa-plugins holds only VNC and a touch input plugin.
depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-wayland libfontconfig1 \
  fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai; do
  [[ ", $depends," =~ ", $package"[\ ,] ]] || fail "Depends does not name $package"
done
[[ ", $depends," != *", qt6-qpa-plugins"[\ ,]* ]] || fail "Depends names qt6-qpa-plugins"

state=$(mktemp -d)
save_installed "$state/before"
trap 'restore_installed "$state/before"; rm -rf "$state"' EXIT
apt_get install --reinstall --allow-downgrades --allow-change-held-packages \
  --no-install-recommends "$deb"

# Exactly these files, and nothing else of the build.
id=$(basename "$root"/desktop/*.desktop .desktop)
expected="/usr/bin/yingli
/usr/share/applications/$id.desktop
/usr/share/doc/yingli/changelog.gz
/usr/share/doc/yingli/copyright
/usr/share/fontconfig/conf.avail/65-yingli-fonts.conf
$(for size in 16 22 24 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done)
/usr/share/icons/hicolor/scalable/apps/$id.svg
/usr/share/man/man1/yingli.1.gz
/usr/share/metainfo/$id.metainfo.xml"
installed=$(dpkg -L yingli | while read -r path; do if [[ -f $path ]]; then echo "$path"; fi; done |
  sort)
[[ $installed == "$(sort <<<"$expected")" ]] || fail "installed files: $installed"

entry=/usr/share/applications/$id.desktop
key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key 'Name\[zh_CN\]') == "轴的应力校核" ]] || fail "Name[zh_CN]=$(key 'Name\[zh_CN\]')"
[[ $(key Exec) == yingli && -x /usr/bin/yingli ]] || fail "Exec=$(key Exec): not the installed binary"
[[ -f /usr/share/icons/hicolor/48x48/apps/$(key Icon).png ]] || fail "Icon=$(key Icon): not installed"
[[ $(/usr/bin/yingli --version) == "yingli $(dpkg-deb -f "$deb" Version)" ]] ||
  fail "the installed yingli --version"
man -w yingli >/dev/null || fail "man yingli finds no manual page"

# The font aliases, once enabled, give the installed font packages' faces.
aliases=/usr/share/fontconfig/conf.avail/65-yingli-fonts.conf
cmp -s "$aliases" "$root/fonts/yingli-fonts.conf" || fail "$aliases is not fonts/yingli-fonts.conf"
config=$state/fonts.conf
printf '<fontconfig><include>/etc/fonts/fonts.conf</include><include>%s</include></fontconfig>\n' \
  "$aliases" >"$config"
for pair in "MS Sans Serif=WenQuanYi Micro Hei" "宋体=AR PL UMing CN" "楷体_GB2312=AR PL UKai CN"; do
  face=$(FONTCONFIG_FILE=$config fc-match "${pair%%=*}" family)
  [[ $face == "${pair#*=}"* ]] || fail "with $aliases enabled, ${pair%%=*} gives $face"
done

python3 "$here/installed_window.py" /usr/bin/yingli

trap - EXIT
restore_installed "$state/before"
rm -rf "$state"
if ! installed; then
  [[ ! -e /usr/bin/yingli && ! -e $entry ]] || fail "removing the package left its files"
fi
echo "ok    the package installs and runs, and what was installed before is back"
