#!/usr/bin/env bash
# Installs what is missing, builds with the dev preset (sanitizers) and runs every test,
# then runs each fuzz target for a bounded time. Needs no display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
jobs="$(nproc)"

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

if [ "${SCRIVORA_SKIP_FUZZ:-0}" != "1" ]; then
  "$root/scripts/fuzz.sh" "${SCRIVORA_FUZZ_SECONDS:-30}"
fi
