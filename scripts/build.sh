#!/usr/bin/env bash
# Configures and builds one of the configure presets of CMakePresets.json, on every core:
# default (build/, the default), asan (build-asan/), portable (build-portable/), fuzz
# (build-fuzz/) or arm64 (build-arm64/), with extra CMake options after the preset's name:
#   scripts/build.sh asan -DYINGLI_BUILD_BENCH=ON
# To build and test, run a workflow preset: scripts/test.sh quick (or asan, portable, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
