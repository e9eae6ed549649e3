#!/usr/bin/env bash
# The function table's checker stops at the row: each case changes one line
# of the real table or examples (a sed expression on a copy) and expects
# the check (function_table_check.cmake) to fail naming the mistake; the
# real files pass.
# Usage: function_table_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
table="$source_dir/udf/function_table.txt"
examples="$source_dir/udf/function_examples.txt"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0

check() {  # TABLE EXAMPLES: the checker's output
  cmake -DTABLE="$1" -DEXAMPLES="$2" -P "$source_dir/udf/tests/function_table_check.cmake" 2>&1
}

check "$table" "$examples" >"$scratch/out" || { echo "FAIL: the real table is refused:"; cat "$scratch/out"; status=1; }

# file (table|examples) | sed expression | a part of the expected message
cases=(
  "table|s/^function percent_change percent_change DOUBLE number a:DOUBLE/function percent_change percent_change DOUBLE number value:DOUBLE/|the argument name value is a reserved word of Firebird 3.0, Firebird 4.0, Firebird 5.0"
  "table|s/ time_format:TEXT(UTF8,255)$/ timezone_hour:TEXT(UTF8,255)/|the argument name timezone_hour is a reserved word of Firebird 4.0, Firebird 5.0"
  "table|s/^function percent_change percent_change DOUBLE number/function percent_change percent_change DOUBLE text/|a DOUBLE result is of kind number, not text"
  "table|s/ decimals:SMALLINT$/ decimals:BIGINT/|function table: unknown type BIGINT"
  "table|s/ unused:INTEGER:unread / unused:INTEGER:unsure /|an argument is NAME:TYPE or NAME:TYPE:unread"
  "examples|/^percent_ratio(/d|percent_ratio has no example"
  "examples|s/^format_degree(3)/format_degrees(3)/|format_degrees is no function the scripts declare"
  "examples|s/^format_degree(3) -> '3'/format_degree(3) -> '3'\nformat_degree(4) -> '4'/|a second example of format_degree"
  "examples|s/^format_degree(3) -> /format_degree(3) = /|a line is CALL -> ANSWER"
  "examples|s/legacy' .* '@PROJECT_VERSION@ udr'/legacy'/|tessarin_version answers by its module (names_module): give both answers"
  "table|s/ text names_module$/ text/|tessarin_version answers the same in both modules (no names_module): one answer"
  "table|s/ names_module$/ name_module/|name_module is no option (own_routine, names_module)"
)
for case in "${cases[@]}"; do
  IFS='|' read -r which expression expected <<<"$case"
  cp "$table" "$scratch/table.txt"
  cp "$examples" "$scratch/examples.txt"
  sed -i "$expression" "$scratch/$which.txt"
  if cmp -s "$scratch/$which.txt" "$([ "$which" = table ] && echo "$table" || echo "$examples")"; then
    echo "FAIL: the case changes nothing: $expression"; status=1; continue
  fi
  if check "$scratch/table.txt" "$scratch/examples.txt" >"$scratch/out"; then
    echo "FAIL: accepted: $expression"; status=1
  elif ! tr -s '[:space:]' ' ' <"$scratch/out" | grep -qF "$expected"; then
    echo "FAIL: $expression: refused without \"$expected\":"; cat "$scratch/out"; status=1
  fi
done
exit "$status"
