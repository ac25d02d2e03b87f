#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "yingli needs a graphical desktop: run it from a desktop session, or under Xvfb (xvfb-run -a build/yingli)." >&2
  exit 1
fi
exec build/yingli
