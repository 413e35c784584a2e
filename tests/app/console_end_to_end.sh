#!/usr/bin/env bash
# Talleron.exe run from a console: output redirected to a file is UTF-8 with
# bare line feeds, and the exit code follows the kit's convention.
source "$(dirname "$0")/../support/end_to_end.sh"
exe="$1"
kit="$(mktemp -d)"
trap 'rm -rf "$kit"' EXIT
cp "$exe" "$kit/Talleron.exe"

run_talleron "$kit" --en estado
expect_output "estado --en" 2 $'The command \'estado\' is not available in this kit yet.\n'
run_talleron "$kit" estado --es
expect_output "estado --es" 2 $'La orden \xc2\xabestado\xc2\xbb a\xc3\xban no est\xc3\xa1 disponible en este kit.\n'

e2e_finish
