#!/usr/bin/env bash
# The local services under a burst of start-ups: starts scrivora-services on a database file
# (as play.sh does), replays N clients' whole start-up arriving within one second with
# scrivora-loadgen, once per N, and prints each route's p50/p99/max with the services' CPU
# time and resident memory. Usage: scripts/services-load.sh [BUILD_DIR] [N ...]
# (default: build/release 16 64; configure it with -DCMAKE_BUILD_TYPE=Release -DSCRIVORA_TESTS=OFF
# and build scrivora-services and scrivora-loadgen).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release}"
shift || true
counts=("$@")
[ "${#counts[@]}" -gt 0 ] || counts=(16 64)
run="$(mktemp -d)"
services_pid=""
cleanup() {
  if [ -n "$services_pid" ]; then kill "$services_pid" 2>/dev/null || true; wait "$services_pid" 2>/dev/null || true; fi
  rm -rf "$run"
}
trap cleanup EXIT

"$bin/tools/services/scrivora-services" --port 0 --db "$run/services.sqlite" --relay "127.0.0.1:40000-40003" \
  --catalogue "$root/assets/characters/catalogue.json" --quests "$root/assets/quests/quests.json" \
  </dev/null >"$run/services.out" 2>&1 &
services_pid=$!
for _ in $(seq 100); do
  grep -qE 'listening on http://127\.0\.0\.1:[0-9]+' "$run/services.out" && break
  sleep 0.1
done
port="$(grep -oE 'listening on http://127\.0\.0\.1:[0-9]+' "$run/services.out" | grep -oE '[0-9]+$')"
echo "services at 127.0.0.1:$port (pid $services_pid), $(nproc) cores"
status=0
for n in "${counts[@]}"; do
  echo
  "$bin/tools/loadgen/scrivora-loadgen" --port "$port" --clients "$n" --window-ms 1000 --heartbeats 3 \
    --services-pid "$services_pid" || status=1
done
exit "$status"
