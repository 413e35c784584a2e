#!/bin/sh
# Runs a command without the rights that let root read any folder, so that a
# folder whose mode forbids listing can't be listed. Exit 77 (skipped) when
# those rights can't be dropped.
#   without_override.sh COMMAND [ARGS...]
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
if ! command -v setpriv >/dev/null 2>&1; then
  echo "skipped: setpriv is needed to run without root's rights to any folder"
  exit 77
fi
exec setpriv --bounding-set=-dac_override,-dac_read_search "$@"
