#!/usr/bin/env bash
# The Wine test copy of a Firebird kit (udf/cmake/wine_test_kits.cmake)
# against the kit, read with objdump rather than the script that made it:
#   - every file of the kit is in the copy; every one but the patched DLLs
#     byte for byte;
#   - a patched DLL has the kit's size, differs only within the 12 bytes of
#     its "KERNEL32.dll" import name, imports from k32wine.dll exactly what
#     the kit's DLL imports from KERNEL32.dll, and no longer from
#     KERNEL32.dll; every DLL that imported a private-namespace function
#     is patched;
#   - k32wine.dll exports every name a patched DLL takes from it: the six
#     its own, the others forwarded to KERNEL32.dll;
#   - ib_util.dll is there.
# Usage: wine_test_kit_test.sh OBJDUMP KIT COPY
set -euo pipefail
objdump="$1" kit="$2" copy="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
namespace_functions="AddSIDToBoundaryDescriptor ClosePrivateNamespace CreateBoundaryDescriptorA
CreatePrivateNamespaceA DeleteBoundaryDescriptor OpenPrivateNamespaceA"

# imports DLL FROM: the names DLL imports from the DLL named FROM, sorted.
imports() {
  "$objdump" -p "$1" | awk -v from="$2" '
    /^\tDLL Name: / { current = tolower($3) == tolower(from); next }
    current && /^\t[0-9a-f]+\t/ { print $NF }
    /^$/ && current { current = 0 }' | sort -u
}

[ -f "$copy/ib_util.dll" ] || fail "the copy has no ib_util.dll"
exports="$("$objdump" -p "$copy/k32wine.dll" | sed -n '/Ordinal\/Name Pointer/,/^$/p' \
  | awk '/\[ *[0-9]+\]/ { print $NF }' | sort -u)"
for name in $namespace_functions; do
  grep -qx "$name" <<<"$exports" || fail "k32wine.dll does not export $name"
done
forwarded="$("$objdump" -p "$copy/k32wine.dll" | sed -n 's/.*Forwarder RVA -- KERNEL32\.//p' | sort -u)"

patched=0
while IFS= read -r -d '' file; do
  relative="${file#"$kit"/}"
  [ -f "$copy/$relative" ] || fail "the copy has no $relative"
  cmp -s "$file" "$copy/$relative" && continue
  case "$relative" in *.dll) ;; *) fail "$relative differs from the kit's" ;; esac
  [ "$(stat -c %s "$file")" = "$(stat -c %s "$copy/$relative")" ] || fail "$relative changed size"
  name_at="$(grep -obaF KERNEL32.dll "$file" | cut -d: -f1)"
  [ "$(wc -w <<<"$name_at")" = 1 ] || fail "$relative holds KERNEL32.dll at $name_at"
  while read -r offset _ _; do
    offset=$((offset - 1))
    [ "$offset" -ge "$name_at" ] && [ "$offset" -lt $((name_at + 12)) ] \
      || fail "$relative differs at byte $offset, outside its KERNEL32.dll import name"
  done < <(cmp -l "$file" "$copy/$relative" || true)
  taken="$(imports "$file" KERNEL32.dll)"
  [ "$(imports "$copy/$relative" k32wine.dll)" = "$taken" ] \
    || fail "$relative does not take from k32wine.dll what it took from KERNEL32.dll"
  [ -z "$(imports "$copy/$relative" KERNEL32.dll)" ] || fail "$relative still imports from KERNEL32.dll"
  for name in $taken; do
    grep -qx "$name" <(tr ' ' '\n' <<<"$namespace_functions"; echo "$forwarded") \
      || fail "k32wine.dll neither implements nor forwards $name, which $relative imports"
  done
  patched=$((patched + 1))
done < <(find "$kit" -type f ! -name firebird.log ! -name '.unpacked-*' -print0)

for dll in "$kit"/*.dll "$kit"/plugins/*.dll "$kit"/intl/*.dll; do
  taken="$(imports "$dll" KERNEL32.dll)"
  for name in $namespace_functions; do
    if grep -qx "$name" <<<"$taken"; then
      relative="${dll#"$kit"/}"
      cmp -s "$dll" "$copy/$relative" && fail "$relative imports $name and is not patched"
    fi
  done
done
[ "$patched" -gt 0 ] || fail "no DLL of $kit is patched"
echo "PASS: $patched DLLs of $(basename "$kit") take the private-namespace functions from k32wine.dll"
