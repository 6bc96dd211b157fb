#!/usr/bin/env bash
# Runs the test suite of a build folder under one virtual display shared by
# every test (many displays started at once collide).
#   scripts/run-tests.sh <build folder> [ctest arguments...]
set -euo pipefail
build=${1:?build folder}
shift

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  displayfile=$(mktemp)
  # -noreset: a server that resets when its last client leaves refuses the
  # clients that connect in that moment.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayfile" 2>/dev/null &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$displayfile"' EXIT
  for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$displayfile")"
fi

export KORVA_MSGBOX=${KORVA_MSGBOX:-ok}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export SDL_NO_SIGNAL_HANDLERS=1
# Mesa's software renderer draws on the calling thread instead of a pool of
# its own: the tests' windows are small, and a process that ends with no
# extra threads gives the leak checker nothing to trip over.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}

log="$build/Testing/Temporary/LastTest.log"
failed="$build/Testing/Temporary/LastTestsFailed.log"
# A ctest test may run a whole suite (KORVA_TEST_PROCESSES=suite): the run
# ends by naming each test that failed.
fail() {
  if [ -f "$log" ] && [ -f "$failed" ]; then
    echo "The tests that failed:"
    "$(dirname "$0")/failed-tests.sh" "$log" "$failed" | sed 's/^/  /'
  fi
  exit 1
}

rm -f "$failed"
# A selection that names no test (-R of a single test where a suite runs to a
# process) fails instead of passing on nothing.
if ctest --test-dir "$build" --output-on-failure --timeout 300 --no-tests=error -j"$(nproc)" "$@"; then
  exit 0
fi

# The leak checker itself can crash while it stops the process at exit
# ("LeakSanitizer has encountered a fatal error"); the test had passed by then.
# Such tests run once more, the leak checker naming the threads and ranges it
# scans. When it crashes again in the same tests, they run a last time with
# the address and undefined-behaviour checks alone, and the run says which
# tests went without the leak check. Any other failure fails the run as it
# stands.
leak_checker_crashes() {
  [ -f "$log" ] && [ -f "$failed" ] || return 1
  "$(dirname "$0")/leak-checker-crashes.sh" "$log" "$failed"
}
tool_crashes=$(leak_checker_crashes) || fail
echo "The leak checker crashed in: $tool_crashes; running them once more."
if LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}log_threads=1" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 --rerun-failed; then
  exit 0
fi
tool_crashes=$(leak_checker_crashes) || fail
echo "The leak checker crashed again in: $tool_crashes;" \
  "running them without it (their leaks are not checked in this run)."
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 --rerun-failed || fail
