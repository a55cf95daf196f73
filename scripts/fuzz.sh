#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds,
# default 30), one per core at once. A finding fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-30}"
# A fixed seed makes a run repeat the exploration of the last one (SCRIVORA_FUZZ_SEED=0
# picks a fresh seed each time).
seed="${SCRIVORA_FUZZ_SEED:-1}"
cmake --preset fuzz >/dev/null
list="$root/build/fuzz/fuzz-targets.txt"
[ -s "$list" ] || { echo "fuzz: no targets"; exit 0; }
# Only the fuzz targets and what they link are built with clang here.
mapfile -t targets < <(sed 's/^/fuzz_/' "$list")
cmake --build --preset fuzz -j "${SCRIVORA_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"
# SCRIVORA_FUZZ_BUILD_ONLY=1: the targets are built, none is run (the test command builds
# them beside other tests).
[ "${SCRIVORA_FUZZ_BUILD_ONLY:-0}" = "1" ] && exit 0
work="$root/build/fuzz/runs"
mkdir -p "$work"
run_one() {
  local name="$1" seconds="$2" root="$3" work="$4" seed="$5"
  mkdir -p "$work/$name"
  if "$root/build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -seed="$seed" -rss_limit_mb=2048 \
       -artifact_prefix="$work/$name/" "$work/$name" "$root/fuzz/corpus/$name" \
       >"$work/$name.log" 2>&1; then
    echo "fuzz: $name passed (${seconds}s)"
  else
    echo "fuzz: $name FAILED, see $work/$name.log"; tail -n 30 "$work/$name.log"; return 1
  fi
}
export -f run_one
xargs -a "$list" -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$root" "$work" "$seed"
