# What the package tests share; sourced. Root or sudo without a password, apt-get, finding the
# packages that scripts/build-deb.sh made, and putting back a yingli package that was installed
# before a test.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

fail() {
  echo "FAIL  $*" >&2
  exit 1
}

# Sets the sudo array, or says why the test cannot run and ends it: as a skip on a developer's
# machine, as a failure under CI.
need_root() {
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo)
  elif [[ ${CI:-} == true ]]; then
    fail "installing the package needs root or sudo without a password, and CI=true"
  else
    echo "SKIPPED: installing the package needs root or sudo without a password"
    exit 0
  fi
}

apt_get() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes \
    apt-get -y -qq -o DPkg::Lock::Timeout=1200 "$@" >/dev/null
}

# The packages that scripts/build-deb.sh made in the folder $1 (build-deb/ unless given): sets
# changes, deb (yingli) and dbgsym (yingli-dbgsym) to their paths.
find_packages() {
  local out=${1:-$root/build-deb}
  [[ -d $out ]] || fail "no folder $out: scripts/build-deb.sh makes the packages there"
  out=$(cd "$out" && pwd) # apt-get takes a package file by its path, not by a bare name
  local found=("$out"/yingli_*.changes)
  [[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || fail "no single yingli_*.changes in $out"
  changes=${found[0]}
  found=("$out"/yingli_*.deb)
  [[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || fail "no single yingli_*.deb in $out"
  deb=${found[0]}
  found=("$out"/yingli-dbgsym_*.deb)
  [[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || fail "no single yingli-dbgsym_*.deb in $out"
  dbgsym=${found[0]}
}

installed() {
  [[ $(dpkg-query -W -f='${db:Status-Abbrev}' yingli 2>/dev/null) == ii* ]]
}

# What must be the same after a test: the version, the state, the marks and every file.
fingerprint() {
  dpkg-query -W -f='${Package} ${Version} ${Architecture} ${db:Status-Abbrev}\n' yingli
  echo "auto: $(apt-mark showauto yingli) hold: $(apt-mark showhold yingli)"
  dpkg -L yingli | sort | while read -r path; do
    if [[ -f $path && ! -L $path ]]; then md5sum "$path"; fi
  done
}

# Keeps the installed yingli, whatever its version, in the folder $1 (dpkg-repack rebuilds the
# package from the installed files), or notes that none is installed.
save_installed() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$dir"
  installed || return 0
  (cd "$dir" && "${sudo[@]}" dpkg-repack yingli >"$dir/repack.log" 2>&1) ||
    fail "dpkg-repack yingli: $(cat "$dir/repack.log")"
  apt-mark showauto yingli >"$dir/auto"
  apt-mark showhold yingli >"$dir/hold"
  fingerprint >"$dir/fingerprint"
}

# Puts back what save_installed kept: the same package with the same marks, or none.
restore_installed() {
  local dir=$1
  local debs=("$dir"/yingli_*.deb)
  if [[ ! -f ${debs[0]} ]]; then
    if installed; then apt_get remove --purge yingli; fi
    installed && fail "yingli is still installed"
    return 0
  fi
  apt_get install --reinstall --allow-downgrades --allow-change-held-packages \
    --no-install-recommends "${debs[0]}"
  if [[ -s $dir/auto ]]; then "${sudo[@]}" apt-mark auto yingli >/dev/null; fi
  if [[ -s $dir/hold ]]; then "${sudo[@]}" apt-mark hold yingli >/dev/null; fi
  [[ $(fingerprint) == "$(cat "$dir/fingerprint")" ]] ||
    fail "the yingli installed before the test came back changed: $(diff <(fingerprint) "$dir/fingerprint")"
}
