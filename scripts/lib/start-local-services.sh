# shellcheck shell=bash
# Sourced by play.sh, full-house.sh and idle-cpu.sh: starts the local relay and the local
# services on loopback for one run and waits until both answer. The relay starts first
# (the services list its ports) and reads the services' address from RUN_DIR/services-url
# once they listen; when another relay holds its default ports, it takes ports the system
# picks.
#
#   pids=()
#   export SCRIVORA_RELAY_KEY=...   # the relay's host-change reports carry it
#   start_local_services RUN_DIR BIN_DIR [SERVICES_ARGUMENTS...]
#
# Appends each started process id to the caller's `pids` array (its cleanup stops them) and
# sets relay_pid, services_pid, relay_range (the ports the lobby service lists; the last
# is not one the client tries) and services_url. Their output goes to RUN_DIR/relay.out
# and RUN_DIR/services.out.
local_services_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# file, pattern: waits up to 10 s for a matching line and prints it.
local_services_wait_for_line() {
  for _ in $(seq 100); do
    if line="$(grep -m1 -E "$2" "$1" 2>/dev/null)"; then echo "$line"; return 0; fi
    sleep 0.1
  done
  echo "$(basename "$0" .sh): no '$2' from $(basename "$1" .out) within 10 s:" >&2
  cat "$1" >&2
  return 1
}

start_local_services() {
  local run="$1" bin="$2" ports
  shift 2
  "$bin/tools/relay/scrivora-relay" --services-file "$run/services-url" </dev/null >"$run/relay.out" 2>&1 &
  relay_pid=$!
  pids+=("$relay_pid")
  ports="$(local_services_wait_for_line "$run/relay.out" '\[Relay\] Listening on ' | sed 's/.* ports //' |
    tr -cs '0-9' '\n' | sed '/^$/d' | sort -n)"
  relay_range="$(echo "$ports" | head -n1)-$(($(echo "$ports" | tail -n1) + 1))"
  "$bin/tools/services/scrivora-services" --port 0 --db "$run/services.sqlite" --relay "127.0.0.1:$relay_range" \
    --catalogue "$local_services_root/assets/characters/catalogue.json" \
    --quests "$local_services_root/assets/quests/quests.json" "$@" </dev/null >"$run/services.out" 2>&1 &
  services_pid=$!
  pids+=("$services_pid")
  services_url="$(local_services_wait_for_line "$run/services.out" 'listening on http://127\.0\.0\.1:[0-9]+' |
    grep -oE 'http://127\.0\.0\.1:[0-9]+')"
  echo "$services_url" >"$run/services-url.part" && mv "$run/services-url.part" "$run/services-url"
  # The services answer once their port accepts a connection.
  exec 3<>"/dev/tcp/127.0.0.1/${services_url##*:}" && exec 3>&-
}
