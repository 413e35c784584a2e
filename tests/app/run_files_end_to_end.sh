#!/usr/bin/env bash
# The end-to-end scripts' runs leave no file behind in the temporary folder:
# the files that hold a run's output lie in the script's own temporary folder,
# which goes with it, or are reused run after run. Needs no Wine: the command
# run is a shell's.
#   run_files_end_to_end.sh
set -u
here="$(cd "$(dirname "$0")" && pwd)"
outer="$(mktemp -d)"
trap 'rm -rf "$outer"' EXIT
export TMPDIR="$outer/tmp"
mkdir "$TMPDIR"
failures=0
check() { if ! "${@:2}"; then echo "FAIL $1"; failures=$((failures + 1)); fi; }
empty() { [ -z "$(ls -A "$1")" ]; }

# One script as the end-to-end scripts are: its own $top removed at its end,
# runs in the foreground, in a background shell and beside a reassigned e2e_out.
bash -c '
  source "$1/../support/end_to_end.sh"
  top="$(mktemp -d)"; trap "rm -rf \"\$top\"" EXIT
  for i in 1 2 3; do run_started "$top" sh -c "echo Vastrelle $i"; done
  grep -q "Vastrelle 3" "$e2e_out" || { echo "FAIL the last run'"'"'s output"; exit 1; }
  (run_started "$top" sh -c "echo fondo") & wait
  e2e_out="$top/kept.out"; run_started "$top" sh -c "echo otra"
  [ "$(cat "$top/kept.out" 2>/dev/null)" = "" ] || { echo "FAIL a file the script named was written"; exit 1; }
' script "$here"
check "a script with its own temporary folder" [ $? = 0 ]
check "it leaves nothing in the temporary folder" empty "$TMPDIR"

# A script without a temporary folder of its own reuses one pair of files.
bash -c '
  source "$1/../support/end_to_end.sh"
  for i in 1 2 3 4 5; do run_started "$PWD" sh -c "echo run $i"; done
  grep -q "run 5" "$e2e_out" && rm -f "$e2e_out" "$e2e_err"
' script "$here"
check "a script without one leaves nothing once it removes its last run's files" empty "$TMPDIR"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
