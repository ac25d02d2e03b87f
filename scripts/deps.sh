#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are not installed yet
# (scripts/install-packages.sh):
#   scripts/deps.sh run        scripts/packages-run.txt: building and running
#   scripts/deps.sh run test   and scripts/packages-test.txt: the tests (the default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
names=("$@")
((${#names[@]} > 0)) || names=(run test)
lists=()
for name in "${names[@]}"; do lists+=("$here/packages-$name.txt"); done
"$here/install-packages.sh" "${lists[@]}"

# The tests also run the window in a Chinese session. The locale is named in /etc/locale.gen as
# well, so that it stays when an upgrade of the package locales builds the locale archive again
# from that file (installing another architecture's C library can upgrade it).
if [[ " ${names[*]} " == *" test "* ]]; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  if ! grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
    "${sudo[@]}" locale-gen >/dev/null
  fi
fi
