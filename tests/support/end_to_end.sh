# Shared by the end-to-end scripts: run the real Talleron.exe under Wine in a
# kit folder and compare what it prints, its exit code and the files it leaves.
# Wine's environment comes from the caller (scripts/test.sh).
set -u
e2e_failures=0

# run_talleron KIT_FOLDER WORDS... : sets e2e_out (stdout bytes in a file) and e2e_code.
run_talleron() {
  local kit="$1"; shift
  e2e_out="$(mktemp)"
  (cd "$kit" && wine ./Talleron.exe "$@" >"$e2e_out" 2>/dev/null)
  e2e_code=$?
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
    e2e_failures=$((e2e_failures + 1))
  fi
}

# winpath UNIX_PATH : the path as Wine shows it on drive Z:.
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

tree_digest() { python3 "$(dirname "${BASH_SOURCE[0]}")/tree_digest.py" "$1"; }

# wine_windows_unmanaged : once for the prefix in WINEPREFIX, tells Wine to
# keep its windows to itself. The virtual screen has no window manager, yet
# Wine hands a framed window to one and, before hiding it, waits up to 2 s for
# an answer that never comes: every window process then ended 2 s after its
# last window closed (the editor's 4 s). Captures come out the same.
wine_windows_unmanaged() {
  [ -f "$WINEPREFIX/.talleron-unmanaged" ] && return
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
    touch "$WINEPREFIX/.talleron-unmanaged"
}

# on_virtual_screen PREFIX_NAME SECONDS ARGS... : first thing in a script that
# shows windows (after setting build). Runs the script again on a virtual
# screen when it has none, with a time limit; there gives it a Wine prefix of
# its own, $build/PREFIX_NAME, whose server is ended first (a server started
# without a screen can't show windows later) and whose windows have no window
# manager to wait for (wine_windows_unmanaged), and a temporary folder $top,
# removed at exit (its .bmp files copied to TALLERON_KEEP_CAPTURES first when
# that is set).
on_virtual_screen() {
  local prefix="$1" seconds="$2"; shift 2
  if [ -z "${TALLERON_CAPTURE_SCREEN:-}" ]; then
    export TALLERON_CAPTURE_SCREEN=1
    exec timeout "$seconds" xvfb-run -a -s "-screen 0 2560x1600x24" bash "$0" "$@"
  fi
  export WINEPREFIX="$build/$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver -k >/dev/null 2>&1
  wine_windows_unmanaged
  top="$(mktemp -d)"
  trap 'wineserver -k >/dev/null 2>&1; if [ -n "${TALLERON_KEEP_CAPTURES:-}" ]; then cp "$top"/*.bmp "$TALLERON_KEEP_CAPTURES"/ 2>/dev/null; fi; rm -rf "$top"' EXIT
}
