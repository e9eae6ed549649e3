#!/usr/bin/env bash
# The lists of functions written outside the table of the functions, held
# to it (DECLARED: the build's declared_functions.txt, "<SQL name>
# function|alias" a line):
#   - scripts/bench-sql.sh measures every declared function but the
#     aliases (an alias is the same entry point and routine as its target);
#   - scripts/demo-tessarin.sh calls every declared function;
#   - README.md names every declared function.
# Usage: function_lists_test.sh SOURCE_DIR DECLARED
set -euo pipefail
source_dir="$1" declared="$2"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

expected="$(awk '$2 == "function" { print $1 }' "$declared" | sort)"
[ -n "$expected" ] || { echo "FAIL: no declared function in $declared" >&2; exit 1; }
measured="$(bash "$source_dir/scripts/bench-sql.sh" --list | sort)"
[ "$measured" = "$expected" ] ||
  fail "bench-sql.sh measures other functions than the table declares:
$(diff <(echo "$expected") <(echo "$measured") || true)"

calls="$(bash "$source_dir/scripts/demo-tessarin.sh" --list)"
for name in $(awk '{ print $1 }' "$declared"); do
  grep -q "^$name(" <<<"$calls" || fail "demo-tessarin.sh calls no $name"
  grep -qw "$name" "$source_dir/README.md" || fail "README.md does not name $name"
done
exit "$status"
