#!/usr/bin/env bash
# CTest's emulator for Windows test programs: runs one program under Wine.
# The environment (prefix, debug and DLL settings) comes from wine-env.sh.
exec wine "$@"
