#!/usr/bin/env bash
# Configures and builds everything, tests and benchmarks too, into build/ (or the folder given
# as $1, with extra CMake options after it).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DYINGLI_BUILD_BENCH=ON \
  "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
