#!/usr/bin/env bash
# Configures and builds one of the presets of CMakePresets.json: default (build/, the default),
# asan (build-asan/), portable (build-portable/) or fuzz (build-fuzz/), with extra CMake options
# after the preset's name:
#   scripts/build.sh asan -DYINGLI_WERROR=ON
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
