#!/usr/bin/env bash
# Names the failed tests of a ctest run when every one of them failed only
# because the leak checker crashed at exit after the test had passed.
#   leak-checker-crashes.sh LastTest.log LastTestsFailed.log
# Prints the names and exits 0; exits 1 when any failure is of another kind.
set -euo pipefail
log=${1:?LastTest.log}
failed=${2:?LastTestsFailed.log}

names=$(cut -d: -f2- "$failed")
[ -n "$names" ] || exit 1
for name in $names; do
  # The test's own output: from its "Testing:" line to its end-time line.
  out=$(awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / && substr($0, index($0, ": ") + 2) == name { on = 1; next }
    on && index($0, "\"" name "\" end time:") == 1 { exit }
    on { print }' "$log")
  grep -qF "LeakSanitizer has encountered a fatal error" <<<"$out" || exit 1
  grep -qF "[  PASSED  ]" <<<"$out" || exit 1
  if grep -qF "[  FAILED  ]" <<<"$out"; then exit 1; fi
done
echo $names
