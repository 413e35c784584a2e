#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, WIDTHxHEIGHTxDEPTH, and
# ends the screen after it. The X server takes a display number that no other
# server holds (-displayfd), so that window tests started side by side never
# race for one.
#   with_virtual_screen.sh SCREEN COMMAND [ARGS...]
set -u
screen="$1"; shift
number="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
server=$!
command_pid=""
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
# A time limit ends this script: the command goes with it.
trap '[ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null; exit 143' TERM INT
# The server writes its display number once it takes connections.
for _ in $(seq 1 1200); do
  [ "$(wc -l <"$number")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ "$(wc -l <"$number")" -lt 1 ]; then echo "FAIL the virtual screen did not start"; exit 1; fi
export DISPLAY=":$(tr -dc '0-9' <"$number")"
"$@" &
command_pid=$!
wait "$command_pid"
