#!/usr/bin/env bash
# Installs what is missing, runs the fast source checks, builds with the dev preset (g++,
# sanitizers) and runs every test, builds the whole tree with clang and ThreadSanitizer
# (also the clang warning check) and runs the integration tests there, then runs each
# fuzz target for a bounded time. Warnings are errors in every build. Needs no display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
jobs="$(nproc)"

step_start=$SECONDS
step() {
  echo "test: $1 (at $((SECONDS - step_start)) s)"
}

step "source checks"
"$root/scripts/check-layers.sh"
/usr/bin/python3 "$root/scripts/gen-folding-tables.py" --check
# The tree is formatted once, centrally; until then the check is wired but not enforced.
if [ -f "$root/.clang-format" ] && [ -f "$root/scripts/format-enforced" ]; then
  "$root/scripts/check-format.sh"
fi

step "dev build and tests (g++, AddressSanitizer and UndefinedBehaviorSanitizer)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

if [ "${SCRIVORA_SKIP_TSAN:-0}" != "1" ]; then
  step "tsan build and integration tests (clang, ThreadSanitizer)"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
fi

if [ "${SCRIVORA_SKIP_FUZZ:-0}" != "1" ]; then
  step "fuzz"
  "$root/scripts/fuzz.sh" "${SCRIVORA_FUZZ_SECONDS:-30}"
fi
step "done"
