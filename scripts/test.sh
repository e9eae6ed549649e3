#!/usr/bin/env bash
# Sets up the machine, prepares the Firebird engines (Debian's 3.0 and
# Firebird's own 3.0.14, 4.0.7 and 5.0.4 for Linux and Windows), builds
# both deliverables and runs every test:
# - an optimised build: every test, the SQL tests on every Linux engine;
# - AddressSanitizer and UndefinedBehaviorSanitizer: every test not
#   labelled no-asan;
# - ThreadSanitizer: the tests labelled tsan;
# - libFuzzer (clang): each harness for a short bounded run (label fuzz);
# - Windows (MinGW-w64 cross build): Velmora.exe, Tessarin.dll and
#   TessarinUdr.dll with their tests (the SQL tests on every Windows
#   engine), run under Wine in the project's own
#   Wine prefix (build/wine-prefix), which is stopped again at the end.
# Every stage runs on every call, and a stage whose ctest finds no test
# fails (--no-tests=error), so a renamed label cannot drop one silently.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
# The Firebird engines the SQL tests run besides Debian's (downloaded once
# into build/firebird-engines, checked against their pinned checksums).
bash scripts/firebird-engines.sh "$root/build/firebird-engines" >/dev/null
jobs="$(nproc)"

bash scripts/build.sh "$root/build/release" RelWithDebInfo
ctest --test-dir "$root/build/release" --output-on-failure --no-tests=error -j"$jobs"

bash scripts/build.sh "$root/build/asan" Asan
ctest --test-dir "$root/build/asan" --output-on-failure --no-tests=error -j"$jobs" -LE no-asan

bash scripts/build.sh "$root/build/tsan" Tsan
ctest --test-dir "$root/build/tsan" --output-on-failure --no-tests=error -j"$jobs" -L tsan

CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON >/dev/null
cmake --build "$root/build/fuzz" -j"$jobs"
ctest --test-dir "$root/build/fuzz" --output-on-failure --no-tests=error -j"$jobs" -L fuzz

# Windows. The dependencies are built once into build/windows-deps; the
# tests run under Wine (scripts/windows/wine-run.sh), whose services are
# started before the tests and stopped at the end.
BUILD_ALL=1 bash scripts/build-windows.sh "$root/build/windows-out"
wine_run="$root/scripts/windows/wine-run.sh"
trap 'sh "$wine_run" --stop' EXIT
sh "$wine_run" --start
ctest --test-dir "$root/build/windows" --output-on-failure --no-tests=error -j"$jobs" \
  -LE user-locale
# The tests of a user locale alone, after the others: started beside or
# just after programs under another locale, Wine at times gives them that
# other locale.
ctest --test-dir "$root/build/windows" --output-on-failure --no-tests=error -L user-locale
# Both builds of Velmora on the same folders leave the same templates.
bash scripts/windows/velmora-cross-check.sh "$root/build/release" "$root/build/windows"
