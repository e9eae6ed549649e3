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
# The sample calls, as SQL expressions, of declared functions only
# (udf/tests/function_lists_test.sh holds them to the table).
calls=(
  "percent_change(200, 150)"
  "percent_change(8, 9)"
  "percent_difference(100, 50)"
  "percent_ratio(1, 3)"
  "format_float(12.3456, 0, 2)"
  "format_float_c('  12.345 m', 1)"
  "format_float_locale('1234567.891', 2)"
  "format_degree(3)"
  "format_angle(-0.25)"
  "format_latitude(1.5)"
  "format_longitude(-0.25)"
  "format_latitude_iso_6709(1.5)"
  "format_longitude_iso_6709(-0.25)"
  "format_canting(0.025)"
  "parse_canting('1/250')"
  "format_angle(null)"
  # text functions: time, regex, comparison, file check
  "format_time(timestamp '2024-02-29 13:05', '%c')"
  "format_time(current_timestamp, '%Q')"
  "regex_substring('order 12345', '[0-9]+', 'none')"
  "regex_substring('ABC', 'abc', 'none')"
  "regex_substring('abc', '(', 'none')"
  "strings_are_equal('привет', 'ПРИВЕТ')"
  "strings_are_equal('abc', 'abd')"
  "file_validate('/etc/passwd')"
  "file_validate('/no/such/file')"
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
  local query="" call
  for call in "${calls[@]}"; do
    [ -n "$query" ] && query+=$'\nunion all '
    query+="select cast('${call//\'/\'\'}' as varchar(48)) as \"call\","
    query+=" cast($call as $2) as \"result\" from rdb\$database"
  done
  printf '%-48s %s\n' call result
  printf '%-48s %s\n' "$(printf '=%.0s' {1..48})" "$(printf '=%.0s' {1..48})"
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
