#!/usr/bin/env bash
# Builds the Windows forms of both deliverables with the MinGW-w64 cross
# compilers, statically linked (they import only system DLLs and, for the
# modules, Firebird's ib_util.dll and fbclient.dll):
#   OUT_DIR/Velmora.exe       the program (stripped, as all three)
#   OUT_DIR/Tessarin.dll      the legacy external-function module
#   OUT_DIR/TessarinUdr.dll   the UDR module
#   OUT_DIR/tessarin.sql, tessarin_udr.sql, tessarin_migrate_to_udr.sql,
#   tessarin_redeclare_legacy.sql, tessarin_uninstall.sql
#                             the declaration, migration, legacy
#                             redeclaration and uninstall scripts
#   OUT_DIR/README-Windows.txt the install steps
#   OUT_DIR/velmora-tessarin-VERSION-win64.zip
#                             the release archive: the three binaries
#                             stripped, the five scripts, README-Windows.txt
#   OUT_DIR/velmora-tessarin-VERSION-win64-debug.zip
#                             the binaries' debug information, for crash
#                             reports (packaging/windows/windows_archive.cmake)
#
#   scripts/build-windows.sh OUT_DIR
#
# Sets up the machine (scripts/setup.sh), prepares the Windows builds of
# the dependencies once (build/windows-deps, see build-windows-deps.sh)
# and builds in build/windows. BUILD_ALL=1 builds the tests too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "$#" -ne 1 ]; then
  echo "usage: scripts/build-windows.sh OUT_DIR" >&2
  exit 2
fi
out="$1"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build-windows-deps.sh" "$root/build/windows-deps"

build="$root/build/windows"
cmake -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DWINDOWS_DEPS_PREFIX="$root/build/windows-deps/prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O3 -DNDEBUG -g" -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG -g" >/dev/null
# (-g: the archive's binaries are stripped, their debug information kept
# beside the archive.)
if [ "${BUILD_ALL:-0}" = 1 ]; then
  # The build lists each test program's tests by running it under Wine.
  wine_run="$root/scripts/windows/wine-run.sh"
  trap 'sh "$wine_run" --stop' EXIT
  sh "$wine_run" --start
  cmake --build "$build" -j"$(nproc)"
else
  cmake --build "$build" -j"$(nproc)" --target windows_archive
fi
mkdir -p "$out"
# The archive's files loose as well: the stripped binaries, the scripts and
# README-Windows.txt, as the archive holds them.
cp "$build"/windows-archive/velmora-tessarin-*-win64/* \
  "$build"/velmora-tessarin-*-win64.zip "$build"/velmora-tessarin-*-win64-debug.zip "$out/"
echo "Windows build: $(cd "$out" && pwd)/{Velmora.exe,Tessarin.dll,TessarinUdr.dll}, the five scripts and the release archive"
