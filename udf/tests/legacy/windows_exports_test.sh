#!/bin/sh
# The export tables of the Windows DLLs, as the cross toolchain's objdump
# reads them:
#   Tessarin.dll    exactly the names of exported_names.txt (one per row of
#                   the table of the functions), which are also exactly
#                   the names tessarin.def exports;
#   TessarinUdr.dll only firebird_udr_plugin.
# Usage: windows_exports_test.sh OBJDUMP TESSARIN_DLL UDR_DLL NAMES_FILE DEF_FILE
#            FUNCTION_TABLE
set -eu
objdump=$1 legacy=$2 udr=$3 names=$4 def=$5 table=$6
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The name table of "objdump -p": the lines after "[Ordinal/Name Pointer]
# Table" that read "[ n] name" (with a "+base[ m]" field in newer forms).
exports() {
  "$objdump" -p "$1" | awk '
    /\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
    inside && /^[[:space:]]*\[/ { print $NF; next }
    inside && NF == 0 { inside = 0 }' | sort
}

sort "$names" > "$scratch/expected"
exports "$legacy" > "$scratch/legacy"
sed -n '/^EXPORTS/,$p' "$def" | awk 'NR > 1 && NF > 0 { print $1 }' | sort > "$scratch/def"
echo firebird_udr_plugin > "$scratch/udr-expected"
exports "$udr" > "$scratch/udr"

status=0
if [ "$(wc -l < "$scratch/expected")" -ne "$(grep -c -E '^(function|undeclared|alias) ' "$table")" ]; then
  echo "FAIL: $names does not list one name per row of $table"; status=1
fi
if ! diff -u "$scratch/expected" "$scratch/legacy"; then
  echo "FAIL: $legacy does not export exactly the names of $names"; status=1
fi
if ! diff -u "$scratch/expected" "$scratch/def"; then
  echo "FAIL: $def does not export exactly the names of $names"; status=1
fi
if ! diff -u "$scratch/udr-expected" "$scratch/udr"; then
  echo "FAIL: $udr exports more or less than firebird_udr_plugin"; status=1
fi
[ "$status" -eq 0 ] && echo "4 passed, 0 failed"
exit "$status"
