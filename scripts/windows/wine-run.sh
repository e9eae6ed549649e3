#!/bin/sh
# Runs a Windows program under Wine, quietly, in the project's own Wine
# prefix (build/wine-prefix unless WINEPREFIX names another), never in the
# user's ~/.wine. The cross build's tests run through it
# (CMAKE_CROSSCOMPILING_EMULATOR).
#
#   scripts/windows/wine-run.sh PROGRAM.exe [ARGUMENT...]
#   scripts/windows/wine-run.sh --start   start the prefix's wineserver and
#                                         its services, output to /dev/null
#   scripts/windows/wine-run.sh --stop    end them
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:=$(cd "$here/../.." && pwd)/build/wine-prefix}"
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
unset DISPLAY WAYLAND_DISPLAY
case "${1-}" in
  --start)
    # The first Wine process starts background services that would keep
    # the output pipe of whoever started it open: start them here, with
    # their output on /dev/null, before any test runs.
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    exit 0
    ;;
  --stop)
    wineserver -k </dev/null >/dev/null 2>&1
    exit 0
    ;;
esac
exec wine "$@"
