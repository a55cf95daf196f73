#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. The window
# opens when a display is there; otherwise the game runs headless until stopped.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then args+=(--headless); fi
exec "$root/build/release/app/scrivora" "${args[@]}"
