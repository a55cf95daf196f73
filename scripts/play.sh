#!/usr/bin/env bash
# Installs what is missing, builds the release preset, starts the local relay and the local
# services on loopback, waits until both answer, and starts the game with their addresses
# and a fresh local tracker credential and translation key in its environment. The window
# opens when a display is there; otherwise the game runs headless until stopped. The relay
# and the services are stopped when the game exits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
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

# Waits up to 10 s for a line matching $2 in the file $1 and prints the line.
wait_for_line() {
  for _ in $(seq 100); do
    if line="$(grep -m1 -E "$2" "$1" 2>/dev/null)"; then echo "$line"; return 0; fi
    sleep 0.1
  done
  echo "play: no '$2' from $(basename "$1" .out) within 10 s:" >&2
  cat "$1" >&2
  return 1
}

# Credentials for this session only: the services accept them, the game sends them.
export SCRIVORA_TRACKER_CREDENTIAL="$(printf 'player:%s' "$(head -c 18 /dev/urandom | base64)" | base64 -w0)"
export SCRIVORA_TRANSLATE_KEY="$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'):fx"

"$bin/tools/relay/scrivora-relay" </dev/null >"$run/relay.out" 2>&1 &
pids+=($!)
# The lobby service lists the relay with the range of the ports it bound.
relay_ports="$(wait_for_line "$run/relay.out" '\[Relay\] Listening on ' | sed 's/.* ports //' | tr -cs '0-9' '\n' | sed '/^$/d' | sort -n)"
relay_range="$(echo "$relay_ports" | head -n1)-$(echo "$relay_ports" | tail -n1)"
"$bin/tools/services/scrivora-services" --port 0 --db "$run/services.sqlite" --relay "127.0.0.1:$relay_range" \
  --catalogue "$root/assets/characters/catalogue.json" \
  >"$run/services.out" 2>&1 &
pids+=($!)

services_url="$(wait_for_line "$run/services.out" 'listening on http://127\.0\.0\.1:[0-9]+' | grep -oE 'http://127\.0\.0\.1:[0-9]+')"
# The services answer once their port accepts a connection.
exec 3<>"/dev/tcp/127.0.0.1/${services_url##*:}" && exec 3>&-
echo "play: services at $services_url, relay at 127.0.0.1"

export SCRIVORA_SERVICES_URL="$services_url"
export SCRIVORA_RELAY_ADDRESS="127.0.0.1"
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then args+=(--headless); fi
"$bin/client/scrivora" "${args[@]}" &
game=$!
pids=("$game" "${pids[@]}")
wait "$game"
