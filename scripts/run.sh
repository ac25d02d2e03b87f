#!/usr/bin/env bash
# Starts the application: checks for a display first, installs what building and running need
# when it is missing (scripts/packages-run.txt), builds only the program into build/, and starts
# build/yingli with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "$0 needs a graphical desktop: start it from a desktop session, or on a virtual screen" \
    "with xvfb-run -a $0 (from the Debian package xvfb)." >&2
  exit 1
fi
scripts/deps.sh run
# A build folder that scripts/test.sh made keeps its tests; a new one is made without them.
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DYINGLI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target yingli
exec build/yingli "$@"
