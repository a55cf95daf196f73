#!/usr/bin/env bash
# A full lobby through the local services and relay: starts both on loopback (as play.sh
# does), then N bots (default 16) in one command: the first hosts a one-round Chain lobby for
# all of them, the others join by its room code, and each plays the match to the ending and
# back to the lobby. Prints each bot's exit code, the match's time and the relay's and
# services' CPU time and peak resident memory; exits 0 only when every bot exited 0.
#   scripts/full-house.sh [BUILD_DIR] [N]
# (default: build/release 16; configure it with -DCMAKE_BUILD_TYPE=Release -DSCRIVORA_TESTS=OFF
# and build scrivora-bot, scrivora-relay and scrivora-services). Logs stay in the folder it
# prints.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release}"
count="${2:-16}"
if ! [[ "$count" =~ ^[0-9]+$ ]] || [ "$count" -lt 4 ] || [ "$count" -gt 16 ]; then
  echo "full-house: N is a number from 4 to 16" >&2
  exit 2
fi
run="$(mktemp -d -t scrivora-full-house.XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=scripts/lib/start-local-services.sh
. "$root/scripts/lib/start-local-services.sh"
# CPU seconds (user + system) and peak resident memory of a running process.
usage_of() {  # pid
  local ticks
  ticks="$(awk '{print $14 + $15}' "/proc/$1/stat")"
  echo "CPU $(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", t / hz}') s," \
    "peak RSS $(awk '/^VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$1/status")"
}

# The relay reports host changes to the services under a key of this run only, so the
# promoted host keeps the lobby record.
export SCRIVORA_RELAY_KEY="$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
start_local_services "$run" "$bin"
echo "full-house: $count bots, services at $services_url, relay at 127.0.0.1 ports $relay_range, logs in $run"

started=$SECONDS
"$bin/tools/bot/scrivora-bot" --services "$services_url" --count "$count" --host --name Guest \
  --room-code-file "$run/room-code" --players "$count" --rounds 1 --chain-length 1 --exit-after-match \
  --timeout 1800 --data "$run/bots" --log "$run/bots.log" </dev/null >"$run/bots.out" 2>&1 &
bots_pid=$!
pids+=("$bots_pid")
wait "$bots_pid" && status=0 || status=$?
echo "full-house: the bots ended after $((SECONDS - started)) s with exit code $status"
tail -n 3 "$run/bots.out"
for i in $(seq "$count"); do
  log="$run/bots.log.$i"
  if grep -q "back in the lobby after the match" "$log" 2>/dev/null; then
    echo "full-house: bot $i played the match back to the lobby"
  else
    echo "full-house: bot $i did not get back to the lobby; the end of its log:"
    tail -n 5 "$log" 2>/dev/null || true
  fi
done
echo "full-house: relay $(usage_of "$relay_pid"); services $(usage_of "$services_pid")"
exit "$status"
