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
ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$(nproc)" "$@"
