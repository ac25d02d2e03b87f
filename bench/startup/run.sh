#!/usr/bin/env bash
# Start-up benchmark: the whole process's time from launch to the window's first paint, for
# build/yingli and for two yardsticks built the same way, on Xvfb with openbox: a bare Qt window
# (bare_window.cpp), and the bare window showing one line of Chinese in the face the form's
# default font resolves to (chinese_line_window.cpp), which pays for Qt's first use of a CJK face
# as any Chinese window does. The runs alternate between the three programs; the script reports
# the medians and yingli's ratio to each yardstick. The target is the ratio to the second.
#
#   scripts/build.sh && bench/startup/run.sh [build folder, default build] [runs, default 21]
#
# Each program runs with first_paint_exit preloaded, which ends it with code 0 as it sends its first
# picture to the X server; the time from launch to that exit is the measure.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-21}
target=1.15 # yingli may take at most this many times the Chinese line's time

yingli=$build/yingli
bare=$build/bench/startup/bare_window
chinese=$build/bench/startup/chinese_line_window
shim=$(realpath "$build/bench/startup/libfirst_paint_exit.so")
for file in "$yingli" "$bare" "$chinese" "$shim"; do
  if [[ ! -e $file ]]; then
    echo "$file is missing: build first (scripts/build.sh)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a free display; it writes the display's number once it accepts connections.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec {display_fd}>&-
for ((i = 0; i < 600; i++)); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY LANG=C.UTF-8 XDG_RUNTIME_DIR=$work
unset LC_ALL QT_QPA_PLATFORM WAYLAND_DISPLAY

openbox --config-file tests/e2e/openbox-rc.xml >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for ((i = 0; i < 600; i++)); do
  wm_ready && break
  sleep 0.1
done
wm_ready || { echo "openbox did not start" >&2; exit 1; }

# Prints the microseconds from launch to first paint of one run of the program $1.
time_first_paint() {
  local start end
  : >"$work/mark"
  start=${EPOCHREALTIME/[.,]/} # microseconds
  FIRST_PAINT_FD=3 LD_PRELOAD=$shim timeout 60 "$1" 3>"$work/mark" >>"$work/programs.log" 2>&1 ||
    { echo "$1 failed; see its output:" >&2; cat "$work/programs.log" >&2; exit 1; }
  end=${EPOCHREALTIME/[.,]/}
  if ! grep -q 'first paint' "$work/mark"; then
    echo "$1 ended without painting" >&2
    exit 1
  fi
  echo $((end - start))
}

median_ms() {
  sort -n | awk '{ t[NR] = $1 } END {
    m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.1f", m / 1000 }'
}

# One run of each first, unmeasured: it fills the page cache and the fontconfig cache.
time_first_paint "$bare" >/dev/null
time_first_paint "$chinese" >/dev/null
time_first_paint "$yingli" >/dev/null

: >"$work/bare.us"
: >"$work/chinese.us"
: >"$work/yingli.us"
for ((i = 0; i < runs; i++)); do
  time_first_paint "$bare" >>"$work/bare.us"
  time_first_paint "$chinese" >>"$work/chinese.us"
  time_first_paint "$yingli" >>"$work/yingli.us"
done

bare_ms=$(median_ms <"$work/bare.us")
chinese_ms=$(median_ms <"$work/chinese.us")
yingli_ms=$(median_ms <"$work/yingli.us")
awk -v bare="$bare_ms" -v chinese="$chinese_ms" -v yingli="$yingli_ms" -v runs="$runs" \
  -v target="$target" 'BEGIN {
  printf "launch to first paint, median of %d runs each, alternating, Xvfb + openbox\n", runs
  printf "  bare Qt window                  %7.1f ms   yingli %.2fx\n", bare, yingli / bare
  printf "  bare Qt window, a Chinese line  %7.1f ms   yingli %.2fx  (target: at most %.2fx)%s\n",
    chinese, yingli / chinese, target, (yingli / chinese > target) ? "  OVER THE TARGET" : ""
  printf "  yingli                          %7.1f ms\n", yingli
}'
