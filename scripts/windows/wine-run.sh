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
# Debian's 64-bit Wine has no preloader to keep the fixed addresses a
# Windows process needs free, and a randomised Linux address layout now
# and then takes one: the process fails to start ("wine: failed to map the
# shared user data: c0000018", about once in 3,000 starts under load).
# Without address randomisation (inherited by every process Wine starts in
# turn) the layout leaves them free: none in 25,000 starts here. Where the
# system refuses that personality, Wine runs as it is.
fixed_layout=
if setarch -R true 2>/dev/null; then fixed_layout="setarch -R"; fi
case "${1-}" in
  --start)
    # The first Wine process starts background services that would keep
    # the output pipe of whoever started it open: start them here, with
    # their output on /dev/null, before any test runs.
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    $fixed_layout wine cmd /c exit </dev/null >/dev/null 2>&1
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
    exec $fixed_layout wine "$@"
    ;;
esac

# A test program writes its first line (the test framework's banner) at
# once. One that ends in failure before writing a byte did not start (the
# failed start above, exit status 1, silent under WINEDEBUG=-all, on a
# system that keeps the randomised layout): no verdict on the program, so
# it is started once more. A program that fails after writing anything
# keeps its verdict, and one that fails silently twice fails.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
{ $fixed_layout wine "$@"; echo $? >"$scratch/status"; } | tee "$scratch/output"
status=$(cat "$scratch/status")
if [ "$status" != 0 ] && [ ! -s "$scratch/output" ]; then
  echo "wine-run: $1 ended with status $status before writing anything; starting it once more" >&2
  $fixed_layout wine "$@"
  status=$?
fi
exit "$status"
