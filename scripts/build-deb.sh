#!/usr/bin/env bash
# Builds the Debian source package and the binary packages (yingli, yingli-dbgsym) with
# dpkg-buildpackage, from the files of the git tree as they are in the worktree, in build-deb/:
#   scripts/build-deb.sh                           the tests of labels unit and window run too
#   DEB_BUILD_OPTIONS=nocheck scripts/build-deb.sh the program alone
#   scripts/build-deb.sh arm64                     cross-built binary packages in build-deb-arm64/
# Prints the files it made; the build's log is build-deb*/build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
out=build-deb${arch:+-$arch}
source=$out/yingli-$(dpkg-parsechangelog -S Version)
rm -rf "$out"
mkdir -p "$source"
# Tracked and new files, not the ignored build folders; a deleted file is gone.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do if [[ -e $file ]]; then printf '%s\0' "$file"; fi; done |
  tar --null -T - -cf - | tar -xf - -C "$source"
options=(-us -uc -J"$(nproc)")
if [[ -n $arch ]]; then
  options+=(-a"$arch" -B -Pcross,nocheck)
  export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} nocheck"
fi
if ! (cd "$source" && dpkg-buildpackage "${options[@]}") >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed; the log is $out/build.log" >&2
  exit 1
fi
(cd "$out" && find . -maxdepth 1 -type f ! -name build.log -printf '%f\n' | sort)
