#!/usr/bin/env bash
# Installs the Debian packages that the given lists name and that are not installed yet:
#   scripts/install-packages.sh scripts/packages-run.txt scripts/packages-test.txt
# A list holds one package a line; a line that starts with # is a comment. A package of another
# architecture (libc6:arm64) adds that architecture to dpkg first. Runs apt-get through sudo when
# not root, and waits for another apt-get or dpkg to finish rather than failing.
set -euo pipefail
if (($# == 0)); then
  echo "usage: $0 LIST..." >&2
  exit 2
fi

missing=()
architectures=()
for list in "$@"; do
  while read -r package _; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    [[ "$package" == *:* ]] && architectures+=("${package##*:}")
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done <"$list"
done
((${#missing[@]} > 0)) || exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
native=$(dpkg --print-architecture)
for architecture in $(printf '%s\n' "${architectures[@]}" | sort -u); do
  if [[ "$architecture" != "$native" ]] &&
    ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
    "${sudo[@]}" dpkg --add-architecture "$architecture"
  fi
done

echo "Installing: ${missing[*]}"
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
