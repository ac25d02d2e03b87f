#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are not installed yet:
#   scripts/deps.sh run        scripts/packages-run.txt: building and running
#   scripts/deps.sh run test   and scripts/packages-test.txt: the tests (the default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$@")
((${#lists[@]} > 0)) || lists=(run test)

missing=()
for list in "${lists[@]}"; do
  while read -r package; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done <"$here/packages-$list.txt"
done

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# The tests also run the window in a Chinese session.
if [[ " ${lists[*]} " == *" test "* ]] && ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  "${sudo[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
