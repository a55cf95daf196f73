#!/usr/bin/env bash
# Installs what is missing, builds the release preset, starts the local relay and the local
# services on loopback, waits until both answer, and starts the game with their addresses
# and a fresh local tracker credential and translation key in its environment. The window
# opens when a display is there; otherwise the game runs headless until stopped. The relay
# and the services are stopped when the game exits.
#
#   scripts/play.sh [--bots N] [game arguments...]
#
# With --bots N (1 to 15), N bots start as well, the first hosting a Chain lobby for N + 1
# players (one round, chain length 1, fast mode, the shortest turns), and the game joins
# that lobby by the room code the host writes; the bots ready, and the host starts the
# match once the window has pressed Ready too. When SCRIVORA_SERVICES_URL names services
# that already answer, those are used and no relay or services are started. Whatever the
# script started is stopped, by its process id, when the game exits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bots=0
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --bots)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -lt 1 ] || [ "$2" -gt 15 ]; then
        echo "play: --bots needs a number from 1 to 15" >&2
        exit 2
      fi
      bots="$2"
      shift 2
      ;;
    *) args+=("$1"); shift ;;
  esac
done
"$root/scripts/setup.sh"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
bin="$root/build/release"
run="$(mktemp -d "${TMPDIR:-/tmp}/scrivora-play.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=scripts/lib/start-local-services.sh
. "$root/scripts/lib/start-local-services.sh"

# Credentials for this session only: the services accept them, the game sends them.
export SCRIVORA_TRACKER_CREDENTIAL="$(printf 'player:%s' "$(head -c 18 /dev/urandom | base64)" | base64 -w0)"
export SCRIVORA_TRANSLATE_KEY="$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'):fx"
# The relay's host-change reports to the services carry this key.
export SCRIVORA_RELAY_KEY="$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"

# Services already running on this machine (their address in SCRIVORA_SERVICES_URL) are used as they are.
services_url=""
if [[ "${SCRIVORA_SERVICES_URL:-}" =~ ^http://127\.0\.0\.1:([0-9]+)$ ]] &&
  (exec 3<>"/dev/tcp/127.0.0.1/${BASH_REMATCH[1]}") 2>/dev/null; then
  services_url="$SCRIVORA_SERVICES_URL"
  echo "play: using the running services at $services_url"
else
  # The relay checks each hello's session ticket with the services.
  start_local_services "$run" "$bin" --auto-confirm-mail
  echo "play: services at $services_url, relay at 127.0.0.1 ports $relay_range"
fi

if [ "$bots" -gt 0 ]; then
  # One command runs the bots: the first hosts, the others join by the code it writes.
  "$bin/tools/bot/scrivora-bot" --services "$services_url" --count "$bots" --host \
    --room-code-file "$run/room-code" --players "$((bots + 1))" --rounds 1 --chain-length 1 \
    --timeout 3600 --data "$run/bots" --log "$run/bots.log" </dev/null >"$run/bots.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 900); do
    if [ -s "$run/room-code" ]; then break; fi
    if ! kill -0 "${pids[-1]}" 2>/dev/null; then break; fi
    sleep 0.1
  done
  code="$(cat "$run/room-code" 2>/dev/null || true)"
  if [ -z "$code" ]; then
    echo "play: the hosting bot wrote no room code within 90 s:" >&2
    cat "$run/bots.out" "$run/bots.log.1" >&2 2>/dev/null || true
    exit 1
  fi
  echo "play: $bots bot(s) in the Chain lobby $code (logs in $run/bots.log.*); joining it"
  args+=(+connect_lobby "$code")
fi

export SCRIVORA_SERVICES_URL="$services_url"
export SCRIVORA_RELAY_ADDRESS="127.0.0.1"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then args+=(--headless); fi
"$bin/client/scrivora" "${args[@]}" &
game=$!
pids=("$game" "${pids[@]}")
wait "$game"
