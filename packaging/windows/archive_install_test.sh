#!/usr/bin/env bash
# The Windows release archive as an administrator gets it:
#   1. it holds exactly the release's files, in one folder;
#   2. README-Windows.txt has CRLF line ends only;
#   3. the binaries are stripped and each links to its debug file, which
#      the debug archive holds with the debug information;
#   4. for each Windows engine kit, a copy of the kit stands for a server's
#      folder; the steps of README-Windows.txt that put files into it
#      ("copy NAME into FIREBIRD\FOLDER") and the firebird.conf line it
#      gives are read from the text and carried out as written, and the
#      SQL test programs run against that folder under Wine: the engine of
#      the folder's own fbclient.dll, with its own firebird.conf, the
#      modules from the folders the text named and the declaration scripts
#      from the unpacked archive.
# Usage: archive_install_test.sh ARCHIVE DEBUG_ARCHIVE OBJDUMP WINE_RUN
#          "KIT..." TEST_PROGRAM...
# where each KIT is an engine's folder named windows-VERSION (the kit, or
# the test copy the build makes of it, udf/cmake/wine_test_kits.cmake).
set -euo pipefail
archive="$1" debug_archive="$2" objdump="$3" wine_run="$4" kits="$5"
shift 5
programs=("$@")

fail() { echo "FAIL: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
name="$(basename "$archive" .zip)"

# 1. The files.
expected="$name/
$name/README-Windows.txt
$name/Tessarin.dll
$name/TessarinUdr.dll
$name/Velmora.exe
$name/tessarin.sql
$name/tessarin_migrate_to_udr.sql
$name/tessarin_redeclare_legacy.sql
$name/tessarin_udr.sql
$name/tessarin_uninstall.sql"
actual="$(unzip -Z1 "$archive" | sort)"
[ "$actual" = "$(sort <<<"$expected")" ] || fail "$(basename "$archive") holds:
$actual"
unzip -q "$archive" -d "$scratch/unpacked"
unzip -q "$debug_archive" -d "$scratch/debug"
files="$scratch/unpacked/$name"
readme="$files/README-Windows.txt"

# 2. CRLF line ends, and nothing but them.
lines="$(grep -c '' "$readme")"
crlf="$(grep -c $'\r$' "$readme")"
[ "$lines" -gt 10 ] && [ "$lines" = "$crlf" ] \
  || fail "README-Windows.txt: $crlf of $lines lines end in CRLF"
grep -q $'[^\r]$' <(tail -c 2 "$readme") && fail "README-Windows.txt does not end in CRLF"

# 3. Stripped, with the debug information beside the archive.
for binary in Velmora.exe Tessarin.dll TessarinUdr.dll; do
  sections="$("$objdump" -h "$files/$binary")"
  grep -q '\.debug_' <<<"$sections" && fail "$binary is not stripped"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "$binary names no debug file"
  "$objdump" -s -j .gnu_debuglink "$files/$binary" | grep -q "$binary" \
    || fail "$binary does not link to $binary.debug"
  debug="$scratch/debug/$name-debug/$binary.debug"
  [ -f "$debug" ] || fail "the debug archive holds no $binary.debug"
  "$objdump" -h "$debug" | grep -q '\.debug_info' || fail "$binary.debug holds no debug information"
done

# 4. Installed as README-Windows.txt says, into each engine kit's copy.
windows_path() { printf 'Z:%s' "$1"; }
text="$(tr -d '\r' <"$readme")"
copies="$(sed -n 's/^ *copy \([^ ]*\) into FIREBIRD\\\([^ ]*\)$/\1 \2/p' <<<"$text")"
[ "$(wc -l <<<"$copies")" = 2 ] || fail "README-Windows.txt names these copies: $copies"
conf_line="$(sed -n '/at the end of FIREBIRD\\firebird.conf:/,/^ *[A-Za-z]* = /p' <<<"$text" \
  | tail -n 1 | sed 's/^ *//')"
[[ "$conf_line" == "UdfAccess = "* ]] || fail "README-Windows.txt gives no firebird.conf line: $conf_line"
versions=""
for kit in $kits; do
  version="$(basename "$kit")"; version="${version#windows-}"
  versions="${versions:+$versions }$version"
  [ -d "$kit/plugins" ] || fail "no Windows engine $version in $kit: run scripts/firebird-engines.sh"
  server="$scratch/Firebird-$version"
  cp -r "$kit" "$server"
  while read -r file folder; do
    folder="${folder//\\//}"
    [ -d "$server/$folder" ] || fail "README-Windows.txt names $folder, which a Firebird $version server has not"
    cp "$files/$file" "$server/$folder/"
  done <<<"$copies"
  printf '%s\r\n' "$conf_line" >>"$server/firebird.conf"
  for program in "${programs[@]}"; do
    if ! WINEPATH="$(windows_path "$server")" LC_ALL=C \
        TESSARIN_TEST_LIBRARY_DIR="$(windows_path "$server/UDF")" \
        TESSARIN_TEST_UDR_LIBRARY_DIR="$(windows_path "$server/plugins/udr")" \
        TESSARIN_TEST_SQL_DIR="$(windows_path "$files")" \
        TESSARIN_TEST_INSTALLED_CONFIGURATION=1 \
        sh "$wine_run" --test-program "$program" --gtest_brief=1 >"$scratch/test.log" 2>&1; then
      cat "$scratch/test.log" >&2
      fail "$(basename "$program") on Firebird $version installed from the archive"
    fi
    echo "Firebird $version: $(basename "$program"): $(grep -E '^\[  PASSED  \]' "$scratch/test.log")"
  done
done
echo "PASS: $(basename "$archive") ($(stat -c %s "$archive") bytes) installed into Firebird $versions"
