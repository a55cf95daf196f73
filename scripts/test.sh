#!/usr/bin/env bash
# Installs what is missing, runs the fast source checks, builds with the dev preset (g++,
# sanitizers) and runs every test, builds the libraries, programs and integration tests
# with clang and ThreadSanitizer (also the clang warning check) and runs the latter there, then runs each
# fuzz target for a bounded time. The clang builds run beside the tests before them.
# Warnings are errors in every build. Needs no display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
jobs="$(nproc)"

step_start=$SECONDS
# Each step also says how much disk and memory is left: the three builds take tens of
# gigabytes, and a full disk shows up as odd failures far from its cause.
step() {
  local disk memory
  disk="$(df -h --output=avail "$root" | tail -n 1 | tr -d ' ')"
  memory="$(free -m | awk '/^Mem:/ {print $7}')"
  echo "test: $1 (at $((SECONDS - step_start)) s; free: disk $disk, memory ${memory} MiB)"
}
# Every step's duration is printed again at the end, so that a slow one shows at a glance.
# The side builds record theirs from their own shell, hence the file.
mkdir -p "$root/build"
durations="$root/build/test-durations.txt"
: >"$durations"
timed() {  # name, command...: runs the command and records how long it took
  local name="$1" started=$SECONDS
  shift
  "$@"
  echo "$name|$((SECONDS - started))" >>"$durations"
}
summary() {
  echo "test: step durations (side builds ran beside the steps before them):"
  awk -F'|' '{printf "test:   %-48s %6d s\n", $1, $2}' "$durations"
  echo "test:   $(printf '%-48s' 'whole command') $(printf '%6d' $((SECONDS - step_start))) s"
}
trap summary EXIT

step "source checks"
source_checks() {
  "$root/scripts/check-layers.sh"
  /usr/bin/python3 "$root/scripts/check_statics.py"
  /usr/bin/python3 "$root/scripts/check_plain_hooks.py"
  /usr/bin/python3 -m unittest discover -s "$root/scripts/tests" -q
  /usr/bin/python3 "$root/scripts/gen-folding-tables.py" --check
  /usr/bin/python3 "$root/scripts/check-text-keys.py"
  /usr/bin/python3 "$root/scripts/check-opening-comments.py"
  # The tree is formatted once, centrally; until then the check is wired but not enforced.
  if [ -f "$root/.clang-format" ] && [ -f "$root/scripts/format-enforced" ]; then
    "$root/scripts/check-format.sh"
  fi
}
timed "source checks" source_checks

# SCRIVORA_FREE_DISK=1 (set by CI, whose machine is thrown away after the run): the dev
# build, the largest, goes once its tests passed (a test reads its objects, so they stay
# until then). The three builds side by side take more disk than such a machine may have.
free_disk=0
[ "${SCRIVORA_FREE_DISK:-0}" = "1" ] && free_disk=1

step "dev build (g++, AddressSanitizer and UndefinedBehaviorSanitizer)"
# A build that dies without a compile or link error (a compiler or linker killed for
# memory on a loaded machine) is built again once with half the jobs; ninja goes on from
# where it stopped. A real error fails at once, in plain sight.
# "c++: fatal error: Killed signal terminated program cc1plus" and "collect2: fatal error:
# ld terminated with signal 9" are such deaths.
real_build_error() {  # log
  grep -E '(error:|undefined reference|multiple definition|CMake Error)' "$1" |
    grep -vqE 'signal [0-9]+|[Kk]illed'
}
dev_build() {
  cmake --preset dev >/dev/null
  local log="$root/build/dev-build.log"
  if cmake --build --preset dev -j "$jobs" 2>&1 | tee "$log"; then return 0; fi
  if real_build_error "$log"; then return 1; fi
  echo "test: the dev build failed without a compile error (the end of its log is above); building again"
  cmake --build --preset dev -j "$(( jobs / 2 > 1 ? jobs / 2 : 1 ))"
}
timed "dev build" dev_build

# The clang builds compile beside the dev tests, at the lowest priority: the loopback and
# window tests mostly wait on real time, so the machine has room, and the tests keep the
# first claim on it. The link pool (cmake/ScrivoraBuildPools.cmake) bounds their memory.
side_jobs=$(( jobs / 2 > 2 ? jobs / 2 : 2 ))
# Once the dev tests are done the machine is the side builds': side_full_speed stops the
# running one (ninja drops what it had half-built and keeps the rest) and it goes on with
# every core. The command runs as its own process group so that the stop reaches ninja and
# its compilers, and nothing else.
side_marker="$root/build/side-full-speed"
side_build() {  # name, log, command...
  local name="$1" log="$2"
  shift 2
  echo "test: $name builds beside the tests (log: $log)"
  side_command=("$@")
  rm -f "$side_marker" "$side_marker.pgid"
  (
    renice -n 19 "$BASHPID" >/dev/null || true
    started=$SECONDS
    set -m
    "$@" &
    echo $! >"$side_marker.pgid"
    wait $! && status=0 || status=$?
    set +m
    if [ "$status" != 0 ] && [ -f "$side_marker" ]; then
      echo "test: $name goes on with every core"
      side_jobs="$jobs" "$@" && status=0 || status=$?
    fi
    echo "$name build (beside the tests)|$((SECONDS - started))" >>"$durations"
    exit "$status"
  ) >"$log" 2>&1 &
  side_pid=$!
}
side_full_speed() {
  [ -n "${side_pid:-}" ] && kill -0 "$side_pid" 2>/dev/null || return 0
  [ -s "$side_marker.pgid" ] || return 0
  touch "$side_marker"
  kill -TERM -- "-$(cat "$side_marker.pgid")" 2>/dev/null || true
}
# A side build that fails is built again alone with every core: beside the tests it can
# lose a compiler to the machine's memory limit (killed without a word), and ninja goes on
# from where it stopped. A real compile error fails the second build too, in plain sight.
side_wait() {  # name, log
  if ! wait "$side_pid"; then
    echo "test: the $1 build beside the tests failed; the end of its log:"
    tail -n 40 "$2"
    echo "test: building $1 again on its own"
    side_jobs="$jobs" timed "$1 build (again, alone)" "${side_command[@]}"
  fi
}
tsan_build() {
  cmake --preset tsan >/dev/null
  # Only what the integration tests run: every library (the clang warning check of the
  # product's code) and executable, and the integration test programs. Unit tests,
  # benchmarks and fuzz drivers are built by the dev step (and the fuzz step) already.
  local targets
  mapfile -t targets < <(ninja -C "$root/build/tsan" -t targets | sed -n 's/^\([A-Za-z0-9_-]*\): .*/\1/p' |
    grep -E '^(scrivora[A-Za-z0-9_-]*|[a-z0-9_]+_integration_tests|e2e_tests)$')
  cmake --build --preset tsan -j "$side_jobs" --target "${targets[@]}"
}
fuzz_build() {
  SCRIVORA_FUZZ_BUILD_ONLY=1 SCRIVORA_FUZZ_JOBS="$side_jobs" "$root/scripts/fuzz.sh"
}
run_tsan=1
[ "${SCRIVORA_SKIP_TSAN:-0}" = "1" ] && run_tsan=0
run_fuzz=1
[ "${SCRIVORA_SKIP_FUZZ:-0}" = "1" ] && run_fuzz=0
if [ "$run_tsan" = 1 ]; then
  side_build "tsan" "$root/build/tsan-build.log" tsan_build
elif [ "$run_fuzz" = 1 ]; then
  side_build "fuzz" "$root/build/fuzz-build.log" fuzz_build
fi

# A test that fails runs once more before it counts as failed: loopback and window tests
# wait on real sockets and processes, and on a loaded machine one can lose a race against
# its own bounded wait. Each first failure is named at the end ("needed a second run").
retry=(--repeat until-pass:2)
second_runs() {  # log of a ctest run
  grep -E 'Test +#[0-9]+: .*\*\*\*(Failed|Timeout|Exception)' "$1" | sed 's/^/test: needed a second run: /' || true
}

# Unit tests first (about a minute), then the loopback, process and window tests side by
# side; the longest of these start first (their COST in cmake/ScrivoraModules.cmake).
dev_tests() {  # name, ctest label arguments...
  local log="$root/build/dev-tests-$1.log"
  shift
  ctest --preset dev -j "$jobs" "${retry[@]}" "$@" 2>&1 | tee "$log"
  second_runs "$log"
}
step "dev unit tests"
timed "dev unit tests" dev_tests unit -L '^unit$'
step "dev integration and screen tests"
timed "dev integration and screen tests" dev_tests integration -LE '^unit$'
side_full_speed
if [ "$free_disk" = 1 ]; then
  rm -rf "$root/build/dev"
fi

if [ "$run_tsan" = 1 ]; then
  side_wait "tsan" "$root/build/tsan-build.log"
  if [ "$run_fuzz" = 1 ]; then
    # Only the short TSan tests run beside it now.
    side_jobs="$jobs" side_build "fuzz" "$root/build/fuzz-build.log" fuzz_build
  fi
  step "tsan integration tests (clang, ThreadSanitizer)"
  tsan_tests() {
    ctest --preset tsan -j "$jobs" "${retry[@]}" 2>&1 | tee "$root/build/tsan-tests.log"
    second_runs "$root/build/tsan-tests.log"
  }
  timed "tsan integration tests" tsan_tests
fi

if [ "$run_fuzz" = 1 ]; then
  side_wait "fuzz" "$root/build/fuzz-build.log"
  step "fuzz"
  timed "fuzz runs" "$root/scripts/fuzz.sh" "${SCRIVORA_FUZZ_SECONDS:-30}"
fi
step "done"
