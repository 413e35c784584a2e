# Shared by the end-to-end scripts: run the real Talleron.exe under Wine in a
# kit folder and compare what it prints, its exit code and the files it leaves.
# Wine's environment comes from the caller (scripts/test.sh).
set -u
e2e_failures=0

# run_talleron KIT_FOLDER WORDS... : sets e2e_out (stdout bytes in a file) and e2e_code.
run_talleron() {
  local kit="$1"; shift
  run_started "$kit" wine ./Talleron.exe "$@"
}

# run_started KIT_FOLDER COMMAND... : runs COMMAND (one that starts the kit's
# Talleron.exe) in KIT_FOLDER; sets e2e_out, e2e_err (stderr bytes in a file)
# and e2e_code. Every run that gets as far as the program's own code prints
# the kit's name or a reason first. On a loaded machine Wine now and then ends
# the process before that code starts, printing nothing even on stderr: exit
# code 1, or 131 when it goes before Wine's own signal handlers are in place,
# or even 0 (seen about once in a few thousand runs, never the same run
# twice; 0 in installs that left nothing in the game).
# Such a run did nothing, so it is started again, twice at most, with a note
# in the test's output.
run_started() {
  local kit="$1" tries=3; shift
  run_files
  while :; do
    (cd "$kit" && "$@" >"$e2e_out" 2>"$e2e_err")
    e2e_code=$?
    tries=$((tries - 1))
    case "$e2e_code" in 0|1|131) ;; *) return ;; esac
    if [ -s "$e2e_out" ] || [ -s "$e2e_err" ] || [ "$tries" = 0 ]; then return; fi
    echo "NOTE Wine ended Talleron.exe $(printf '%q ' "${@:2}")before it started (exit code $e2e_code, nothing printed): starting it again"
  done
}

# run_files : new files for a run's stdout and stderr (e2e_out, e2e_err), in
# the script's own temporary folder $top, which goes with it; a script
# without one reuses one pair of files in each shell.
run_files() {
  if [ -n "${top:-}" ] && [ -d "$top" ]; then
    e2e_out="$(mktemp -p "$top" run.out.XXXXXX)"; e2e_err="$(mktemp -p "$top" run.err.XXXXXX)"
    return
  fi
  if [ "${e2e_files_shell:-}" != "$BASHPID" ]; then
    e2e_files_shell="$BASHPID"; e2e_own_out="$(mktemp)"; e2e_own_err="$(mktemp)"
  fi
  e2e_out="$e2e_own_out"; e2e_err="$e2e_own_err"
}

# expect_output LABEL EXPECTED_CODE EXPECTED_TEXT : compares byte for byte.
expect_output() {
  local label="$1" code="$2" expected="$3"
  if [ "$e2e_code" != "$code" ]; then
    echo "FAIL $label: exit code $e2e_code, expected $code"; e2e_failures=$((e2e_failures + 1))
  fi
  if ! printf '%s' "$expected" | cmp -s - "$e2e_out"; then
    echo "FAIL $label: output differs"; diff <(printf '%s' "$expected") "$e2e_out" | head -20
    e2e_failures=$((e2e_failures + 1))
  fi
}

e2e_finish() {
  if [ "$e2e_failures" -ne 0 ]; then echo "$e2e_failures check(s) failed"; exit 1; fi
  echo "all checks passed"
}

# expect_true LABEL COMMAND... : one check of a condition on disk.
expect_true() {
  local label="$1"; shift
  if ! "$@"; then echo "FAIL $label"; e2e_failures=$((e2e_failures + 1)); fi
}

# expect_contains LABEL TEXT : the last run's output holds the text.
expect_contains() {
  local label="$1" text="$2"
  if ! grep -qF -- "$text" "$e2e_out"; then
    echo "FAIL $label: output lacks: $text"; sed 's/^/    /' "$e2e_out" | head -30
    e2e_failures=$((e2e_failures + 1))
  fi
}

# expect_code LABEL CODE : the last run's exit code.
expect_code() {
  if [ "$e2e_code" != "$2" ]; then
    echo "FAIL $1: exit code $e2e_code, expected $2"; sed 's/^/    /' "$e2e_out" | head -30
    [ -s "${e2e_err:-}" ] && sed 's/^/    stderr: /' "$e2e_err" | head -10
    e2e_failures=$((e2e_failures + 1))
  fi
}

# winpath UNIX_PATH : the path as Wine shows it on drive Z:.
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

tree_digest() { python3 "$(dirname "${BASH_SOURCE[0]}")/tree_digest.py" "$1"; }

# wait_until SECONDS COMMAND... : true once the command succeeds, tried every
# tenth of a second; false when SECONDS pass first. Limits are generous: on a
# loaded machine Wine takes its time, and a limit only ends a run that hangs.
wait_until() {
  local seconds="$1"; shift
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1; tries=$((tries - 1))
  done
  "$@"
}

# wait_for_file PATH [SECONDS] : true once PATH exists.
wait_for_file() { wait_until "${2:-180}" test -e "$1"; }

# hold_open FILE [lectura] : another program (hold_file.exe) holds FILE open
# without sharing, as an editor or a sync tool may, until let_go; with
# "lectura" others may read it, but neither write nor delete it. Needs build
# and top.
hold_open() {
  rm -f "$top/hold_open.held" "$top/hold_open.let_go"
  (cd "$top" && exec wine "$build/bin/hold_file.exe" "$(winpath "$1")" "$(winpath "$top/hold_open.held")" \
     "$(winpath "$top/hold_open.let_go")" ${2:+"$2"} >/dev/null 2>&1) &
  holder=$!
  wait_for_file "$top/hold_open.held"
}
let_go() { touch "$top/hold_open.let_go"; wait "$holder"; rm -f "$top/hold_open.held" "$top/hold_open.let_go"; }

# -- kits -----------------------------------------------------------------------
e2e_support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
e2e_root="$(cd "$e2e_support/../.." && pwd)"

# fixture_kit FOLDER [options of make_fixture_kit.sh] : a fixture kit beside
# the stand-in game, made anew in FOLDER (FOLDER/Talleron, FOLDER/Vastrelle);
# needs build. The run ends when it can't be made.
fixture_kit() {
  local folder="$1"; shift
  bash "$e2e_root/fixtures/make_fixture_kit.sh" "$build" "$folder" "$@" >/dev/null || exit 1
}

# fresh_kit [options] : the fixture kit of the run, in $top/k; sets kit and game.
fresh_kit() {
  fixture_kit "$top/k" "$@"
  kit="$top/k/Talleron"; game="$top/k/Vastrelle"
}

# fresh_kit_with_uno [options] : the same, with the mod Uno made by "nuevo".
fresh_kit_with_uno() {
  fresh_kit "$@"
  (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Uno" >/dev/null 2>&1)
}

# four_mod_kit FOLDER TALLERON_EXE : a kit beside a small game in FOLDER\Kit and
# FOLDER\Juego Vastrelle with four mods: aaa_listo installed as it is,
# bbb_cambiado installed then changed, ccc_nuevo never installed, and
# zzz_huerfano installed whose folder is gone. Sets kit and game.
four_mod_kit() {
  kit="$1/Kit"; game="$1/Juego Vastrelle"
  mkdir -p "$kit/kit/plantilla" "$kit/kit/motores" "$game/mods/items"
  cp "$2" "$kit/Talleron.exe"
  printf 'MZ fake Alfa 0.8.1. end' > "$game/Vastrelle.exe"
  printf '[1]' > "$game/mods/items/base.json"
  local m
  for m in aaa_listo bbb_cambiado ccc_nuevo; do
    mkdir -p "$kit/mis_mods/$m/mods/items"; printf '[{"id":"%s"}]' "$m" > "$kit/mis_mods/$m/mods/items/$m.json"
  done
  for m in aaa_listo bbb_cambiado; do
    cp "$kit/mis_mods/$m/mods/items/$m.json" "$game/mods/items/"
    installed_manifest "$m" "items\\$m.json"
  done
  printf '[{"id":"changed"}]' > "$kit/mis_mods/bbb_cambiado/mods/items/bbb_cambiado.json"
  installed_manifest zzz_huerfano 'items\zzz.json'
}

# installed_manifest ID FILE... : the install record of mod ID in $game, as an
# install of those new files leaves it, on a fixed date.
installed_manifest() {
  local id="$1" f; shift
  mkdir -p "$game/mods_instalados"
  { printf '# Kit\r\nmod\t%s\r\nnombre\t%s\r\nfecha\t2026-12-01 10:00\r\n' "$id" "$id"
    for f in "$@"; do printf 'nuevo\t%s\r\n' "$f"; done; } > "$game/mods_instalados/$id.txt"
}

# engine_control JSON : the control file of every stand-in engine of $kit.
engine_control() {
  local library
  for library in "$kit"/kit/motores/motor_*.dll; do printf '%s' "$1" > "${library%.dll}.control.json"; done
}
# engine_requests : how many requests the engines of $kit logged (with "log": true).
engine_requests() { cat "$kit"/kit/motores/*.log 2>/dev/null | grep -c '^----$'; }

# -- windows --------------------------------------------------------------------
source "$e2e_support/wine_prefix.sh"

# on_virtual_screen PREFIX_NAME SECONDS ARGS... : first thing in a script that
# shows windows (after setting build). Runs the script again on a virtual
# screen of its own when it has none, with a time limit; there gives it a Wine
# prefix of its own, $build/PREFIX_NAME (use_wine_prefix), and a temporary
# folder $top, removed at exit (its .bmp files copied to
# TALLERON_KEEP_CAPTURES first when that is set).
on_virtual_screen() {
  local prefix="$1" seconds="$2"; shift 2
  if [ -z "${TALLERON_CAPTURE_SCREEN:-}" ]; then
    export TALLERON_CAPTURE_SCREEN=1
    exec timeout "$seconds" bash "$e2e_support/with_virtual_screen.sh" 2560x1600x24 bash "$0" "$@"
  fi
  use_wine_prefix "$build/$prefix"
  top="$(mktemp -d)"
  trap 'wineserver -k >/dev/null 2>&1; if [ -n "${TALLERON_KEEP_CAPTURES:-}" ]; then cp "$top"/*.bmp "$TALLERON_KEEP_CAPTURES"/ 2>/dev/null; fi; rm -rf "$top"' EXIT
}
