#!/usr/bin/env bash
# What an idle screen costs: the game's CPU time (user + system, from /proc) over SECONDS on
# the main menu and on the sketchbook's match viewer showing a saved Chain match with a
# drawing of 40 strokes, each in a window under Xvfb (software GL) and headless. Starts the
# local relay and services on loopback (as play.sh does) and Xvfb on a free display, signs
# a new player up through the window once, and stops everything it started.
#   scripts/idle-cpu.sh [BUILD_DIR] [SECONDS]
# (default: build/release 30; it needs scrivora, scrivora-relay and scrivora-services).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release}"
seconds="${2:-30}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 5 ] || [ "$seconds" -gt 600 ]; then
  echo "idle-cpu: SECONDS is a number from 5 to 600" >&2
  exit 2
fi
run="$(mktemp -d -t scrivora-idle-cpu.XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=scripts/lib/start-local-services.sh
. "$root/scripts/lib/start-local-services.sh"
export SCRIVORA_RELAY_KEY="$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
start_local_services "$run" "$bin" --auto-confirm-mail

Xvfb -displayfd 4 -screen 0 1280x720x24 -nolisten tcp 4>"$run/display" >"$run/xvfb.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
display=":$(cat "$run/display")"

export SCRIVORA_SERVICES_URL="$services_url" SCRIVORA_RELAY_ADDRESS=127.0.0.1 SCRIVORA_ASSETS="$root/assets"
export XDG_DATA_HOME="$run/data" LIBGL_ALWAYS_SOFTWARE=1

# A new player through the account panel, as the window test signs up.
cat >"$run/signup.txt" <<'EOF'
click 90s ButtonSignupViaMail
pause 45
type 10s Year 1995
click 10s Month
click 10s "Item 3: April"
click 10s SubmitButton
pause 45
click 20s AcceptToSToggle
pause 20
click 10s AcceptPPToggle
click 10s ButtonAccept
pause 45
type 20s InputFieldRegistrationMail idle@example.com
type 10s InputFieldRegistrationPassword Idle-pass-123
click 10s ButtonSendSignupRequest
maybe click 10s HangingPaperCloseButton
pause 45
type 30s InputFieldLoginMail idle@example.com
type 10s InputFieldLoginPassword Idle-pass-123
click 10s ButtonSendLoginRequest
wait 60s NickInputField
pause 20
type 10s NickInputField Idler
click 10s ActionButton
maybe click 20s CloseButton
maybe click 5s CloseButton
maybe click 5s CloseButton
wait 30s Sketchbook
pause 30
EOF
printf 'click 30s Sketchbook\npause 120\nclick 20s SavedMatchEntry\npause %s\n' 100000 >"$run/viewer.txt"

DISPLAY="$display" "$bin/client/scrivora" --input-script "$run/signup.txt" >"$run/signup.out" 2>&1 &
game=$!
pids+=("$game")
until grep -q '\[Script\] line 29: pause' "$run/signup.out"; do
  if ! kill -0 "$game" 2>/dev/null; then
    echo "idle-cpu: the sign-up failed (logs in $run):" >&2
    grep -E '\[Script\]' "$run/signup.out" | tail -n 5 >&2
    exit 1
  fi
  sleep 0.5
done
kill -TERM "$game"
wait "$game" || true

# The saved match: a Chain round whose one step holds 40 strokes of 60 points.
python3 - "$XDG_DATA_HOME/scrivora/Scrivora" <<'EOF'
import math, struct, sys
def varint(n):
    out = b""
    while True:
        low, n = n & 0x7F, n >> 7
        out += bytes([low | (0x80 if n else 0)])
        if not n:
            return out
def tag(field, wire): return varint(field << 3 | wire)
def nested(field, body): return tag(field, 2) + varint(len(body)) + body
def number(field, n): return tag(field, 0) + varint(n)
def single(field, x): return tag(field, 5) + struct.pack("<f", x)
def text(field, s): return nested(field, s.encode())
lines = b""
for k in range(40):
    points = b""
    for i in range(60):
        t = i / 59
        y = 0.5 + 0.35 * math.sin(t * 12.57 + k * 0.4) * (0.3 + 0.1 * (k % 7))
        points += nested(2, single(1, 0.1 + 0.8 * t) + single(2, y))
    colour = [0x2050C0, 0xC03020, 0x20A040, 0x202020][k % 4]
    lines += nested(7, number(1, 0) + points + number(3, 8) + number(4, colour) + number(7, k) + number(8, 0)
                    + number(9, 1) + single(10, 16 / 9) + single(11, 1.0))
step = text(3, "cat") + text(4, "dog") + text(5, "Bob") + text(6, "Cy") + lines + number(9, 1)
round_ = number(1, 1) + nested(2, text(1, "Ann") + nested(2, step))
match_id = "0a1b2c3d-0000-4000-8000-00000000000b"
body = nested(500, nested(1, round_)) + text(1, match_id) + number(5, 2) + number(9, 1)
open(f"{sys.argv[1]}/{match_id}.zom", "wb").write(body)
EOF

measure() {  # name, seconds to settle, game arguments...
  local name="$1" settle="$2"
  shift 2
  "$bin/client/scrivora" "$@" >"$run/$name.out" 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep "$settle"
  local before after t0 t1
  before="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  t0="$(date +%s.%N)"
  sleep "$seconds"
  after="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  t1="$(date +%s.%N)"
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v a="$before" -v b="$after" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" -v n="$name" \
    'BEGIN { printf "%-22s %6.2f s CPU in %5.1f s = %5.1f%% of a core\n", n, (b - a) / hz, t1 - t0, 100 * (b - a) / hz / (t1 - t0) }'
}
DISPLAY="$display" measure "menu, window" 15
measure "menu, headless" 15 --headless
DISPLAY="$display" measure "viewer, window" 15 --input-script "$run/viewer.txt"
measure "viewer, headless" 15 --headless --input-script "$run/viewer.txt"
cleanup
rm -rf "$run"
