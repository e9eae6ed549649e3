#!/bin/sh
# Runs a Windows program under Wine, quietly, in the project's own Wine
# prefix (build/wine-prefix unless WINEPREFIX names another), never in the
# user's ~/.wine. The cross build's tests run through it
# (CMAKE_CROSSCOMPILING_EMULATOR).
#
#   scripts/windows/wine-run.sh PROGRAM.exe [ARGUMENT...]
#   scripts/windows/wine-run.sh --test-program PROGRAM.exe [ARGUMENT...]
#                     a test program (the cross build's emulator): one that
#                     fails before it writes a byte to its output is started
#                     once more, with a line on the error output that says so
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
  --test-program)
    shift
    ;;
  *)
    exec wine "$@"
    ;;
esac

# A test program writes its first line (the test framework's banner) at
# once. Now and then Wine fails to start a process at all: "wine: failed to
# map the shared user data: c0000018" (the fixed address of that page was
# already taken by the Linux address layout; about once in 3,000 starts
# under load), exit status 1, and with WINEDEBUG=-all no message. Such a
# start is no verdict on the program, so it is made once more. A program
# that fails after writing anything keeps its verdict, and one that fails
# silently twice fails.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
{ wine "$@"; echo $? >"$scratch/status"; } | tee "$scratch/output"
status=$(cat "$scratch/status")
if [ "$status" != 0 ] && [ ! -s "$scratch/output" ]; then
  echo "wine-run: $1 ended with status $status before writing anything; starting it once more" >&2
  wine "$@"
  status=$?
fi
exit "$status"
