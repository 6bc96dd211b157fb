#!/usr/bin/env bash
# Names the GoogleTest tests that failed in a ctest run, one a line, where a
# ctest test may run many of them (a suite to a process): each test that
# GoogleTest reports failed, and in a process that ended without its report
# (a crash, a sanitizer's report, a limit reached) the test that was running.
#   failed-tests.sh LastTest.log LastTestsFailed.log
set -euo pipefail
log=${1:?LastTest.log}
failed=${2:?LastTestsFailed.log}

cut -d: -f2- "$failed" | while IFS= read -r name; do
  # The test's own output: from its "Testing:" line to its end-time line.
  awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / && substr($0, index($0, ": ") + 2) == name { on = 1; next }
    !on { next }
    index($0, "\"" name "\" end time:") == 1 { exit }
    /^\[ RUN      \] / { running = $4; next }
    /^\[       OK \] / || /^\[  SKIPPED \] [^ ]+ \(/ { running = ""; next }
    /^\[  FAILED  \] / && / \([0-9]+ ms\)$/ {
      sub(/,$/, "", $4)
      print $4
      reported = 1
      running = ""
      next
    }
    END {
      if (running != "") print running " (did not finish)"
      else if (!reported) print name " (failed outside any one test: see its output)"
    }' "$log"
done
