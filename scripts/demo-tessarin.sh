#!/usr/bin/env bash
# Shows the built Tessarin library at work: creates a database in a scratch
# folder, served by the Firebird engine embedded in isql-fb (no server
# process) from a private Firebird root that allows external functions
# from the build folder only, declares the functions with the tessarin.sql
# the build made and prints one sample call of each; then does the same
# with the UDR module in a second database (tessarin_udr.sql).
# Usage: demo-tessarin.sh BUILD_DIR
#        demo-tessarin.sh --list     the sample calls, one a line
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib/embedded-firebird.sh"
# The sample calls, as SQL expressions: the example of every declared
# function (udf/function_examples.txt, held to the table by the build),
# then the calls that show what the examples do not: refused formats and
# patterns, NULL, unequal texts, a name of no file.
calls=()
while IFS= read -r line; do
  case "$line" in '#'* | '') continue ;; esac
  calls+=("${line%% -> *}")
done <"$root/udf/function_examples.txt"
calls+=(
  "percent_change(8, 9)"
  "format_float_locale('1234567.891', 2)"
  "format_angle(-0.25)"
  "format_angle(null)"
  "format_time(timestamp '2024-02-29 13:05', '%c')"
  "format_time(current_timestamp, '%Q')"
  "regex_substring('ABC', 'abc', 'none')"
  "regex_substring('abc', '(', 'none')"
  "strings_are_equal('привет', 'ПРИВЕТ')"
  "strings_are_equal('abc', 'abd')"
  "file_validate('/etc/passwd')"
)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${calls[@]}"
  exit 0
fi

build="${1:?usage: demo-tessarin.sh BUILD_DIR}"
library_dir="$(cd "$build/udf" && pwd)"
[ -f "$library_dir/libTessarin.so" ] || { echo "no libTessarin.so in $library_dir" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$library_dir" "$library_dir/udr"
database="$scratch/demo.fdb"

# declared_database DATABASE SCRIPT: creates DATABASE and runs the
# declaration SCRIPT (in BUILD_DIR/udf) against it.
declared_database() {
  isql-fb -q -user SYSDBA <<SQL
create database '$1' default character set none;
SQL
  echo "== Declaring the functions: isql-fb -i $2"
  isql-fb -q -user SYSDBA -i "$library_dir/$2" "$1"
}

echo "== Tessarin: embedded database $database"
echo "   (UdfAccess = Restrict $library_dir)"
declared_database "$database" tessarin.sql

# sample_calls DATABASE RESULT_TYPE: every sample call's result cast to
# RESULT_TYPE, one row each, under one heading (isql would repeat it every
# 20 rows).
sample_calls() {
  local query="" call width=4
  for call in "${calls[@]}"; do
    [ "${#call}" -gt "$width" ] && width="${#call}"
  done
  for call in "${calls[@]}"; do
    [ -n "$query" ] && query+=$'\nunion all '
    query+="select cast('${call//\'/\'\'}' as varchar($width)) as \"call\","
    query+=" cast($call as $2) as \"result\" from rdb\$database"
  done
  printf "%-${width}s %s\n" call result
  printf "%-${width}s %s\n" "$(printf '=%.0s' $(seq "$width"))" "$(printf '=%.0s' {1..48})"
  LC_ALL=de_DE.UTF-8 isql-fb -q -user SYSDBA -ch UTF8 "$1" <<SQL | sed '/^$/d'
set heading off;
$query;
SQL
}
echo "== Sample calls (numbers as the server writes a DOUBLE PRECISION)"
sample_calls "$database" "varchar(48)"
echo "(format_float_locale ran with the user locale de_DE.UTF-8.)"

udr_database="$scratch/demo-udr.fdb"
echo
echo "== The UDR module: embedded database $udr_database"
echo "   (UDR modules from $library_dir/udr)"
declared_database "$udr_database" tessarin_udr.sql
echo "== The same calls through TessarinUdr"
sample_calls "$udr_database" "varchar(48)"
