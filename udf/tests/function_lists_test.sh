#!/usr/bin/env bash
# The lists of functions written outside the table of the functions, held
# to it (DECLARED: the build's declared_functions.txt, "<SQL name>
# function|alias" a line):
#   - scripts/bench-sql.sh measures exactly the declared functions but the
#     aliases (an alias is the same entry point and routine as its target),
#     and every call it has chosen by hand names one of them;
#   - every sample call of scripts/demo-tessarin.sh names a declared
#     function.
# Usage: function_lists_test.sh SOURCE_DIR BUILD_DIR DECLARED
set -euo pipefail
source_dir="$1" build_dir="$2" declared="$3"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

expected="$(awk '$2 == "function" { print $1 }' "$declared" | sort)"
[ -n "$expected" ] || { echo "FAIL: no declared function in $declared" >&2; exit 1; }
cases="$(bash "$source_dir/scripts/bench-sql.sh" "$build_dir" --list)"
measured="$(cut -d'|' -f1 <<<"$cases" | sort)"
[ "$measured" = "$expected" ] ||
  fail "bench-sql.sh measures other functions than the table declares:
$(diff <(echo "$expected") <(echo "$measured") || true)"
while IFS='|' read -r name call; do
  [ "${call%%(*}" = "$name" ] || fail "bench-sql.sh measures $name with $call"
done <<<"$cases"

while read -r call; do
  name="${call%%(*}"
  grep -q "^$name " "$declared" || fail "demo-tessarin.sh calls $name, which nothing declares"
done < <(bash "$source_dir/scripts/demo-tessarin.sh" --list)
exit "$status"
