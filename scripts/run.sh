#!/usr/bin/env bash
# Starts the application: checks for a display first, installs what building and running need
# when it is missing (scripts/packages-run.txt), builds only the program into build/, and starts
# build/yingli with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
# The program's own test (src/platform/application/display.cpp): X11 and Wayland need a display
# (DISPLAY, WAYLAND_DISPLAY or Qt's -display option; the run list installs Qt's plugins for
# both), a platform without a server (-platform offscreen, QT_QPA_PLATFORM=vnc, ...) none.
platform=${QT_QPA_PLATFORM:-}
display=${DISPLAY:-}${WAYLAND_DISPLAY:-}
for ((i = 1; i <= $#; i++)); do
  arg=${!i}
  [[ $arg == --* ]] && arg=${arg#-}
  next=$((i + 1))
  case $arg in
    -platform=*) platform=${arg#-platform=} ;;
    -platform) platform=${!next:-} ;;
    -display=* | -display) display=given ;;
  esac
done
if [[ -z $display && ( -z $platform || $platform == xcb* || $platform == wayland* ) ]]; then
  echo "$0 needs a graphical desktop: start it from a desktop session, or on a virtual screen" \
    "with xvfb-run -a $0 (from the Debian package xvfb)." >&2
  exit 1
fi
scripts/deps.sh run
# A build folder that scripts/test.sh made keeps its tests; a new one is made without them.
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake --preset default -DBUILD_TESTING=OFF -DYINGLI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target yingli
exec build/yingli "$@"
