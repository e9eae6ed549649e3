#!/usr/bin/env bash
# SQL benchmark of the Tessarin entry points against do-nothing external
# functions of the same signatures (udf/bench/noop_udf.cpp, a library built
# for benchmarks only and declared here, never by udf/tessarin.sql).
#
# A private Firebird root allows external functions from the build folder
# only; the database is embedded in isql-fb (no server).  A table of ROWS
# rows is filled once; then, ROUNDS times, for each entry point the query
#   SELECT SUM(CHAR_LENGTH(f(...))) FROM t     (SUM(f(...)) for numbers)
# runs beside the same query through its do-nothing twin, in alternating
# order, after a plain SELECT SUM(x) FROM t.  The median elapsed times
# (isql's "Elapsed time", in ms steps), their ratio f / do-nothing and the
# cost per row are printed, one line per entry point.
#
# Usage: bench-sql.sh BUILD_DIR [--rows N] [--rounds N] [--locale NAME] [--keep]
#   (--keep leaves the scratch folder with the database and the raw output)
#   defaults: 50000 rows, 3 rounds, the user locale de_DE.UTF-8 (the
#   locale of format_float_locale and strings_are_equal).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib/embedded-firebird.sh"
build="${1:?usage: bench-sql.sh BUILD_DIR [--rows N] [--rounds N] [--locale NAME]}"
shift
rows=50000 rounds=3 user_locale=de_DE.UTF-8 keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rows) rows="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --locale) user_locale="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
library_dir="$(cd "$build/udf" && pwd)"
noop_dir="$(cd "$build/udf/bench" && pwd)"
[ -f "$library_dir/libTessarin.so" ] || { echo "no libTessarin.so in $library_dir" >&2; exit 1; }
[ -f "$noop_dir/libTessarinBenchNoop.so" ] || { echo "no libTessarinBenchNoop.so in $noop_dir" >&2; exit 1; }

# entry point | do-nothing entry point of its signature | the call on t
cases=(
  "percent_change|noop_double_dd|percent_change(x, x + r)"
  "percent_difference|noop_double_dd|percent_difference(x, r + 4)"
  "format_float|noop_text_d_i_s|format_float(x, 0, 2)"
  "format_float_c|noop_text_cs_s|format_float_c(s, 2)"
  "format_float_locale|noop_text_cs_s|format_float_locale(s, 2)"
  "format_degree|noop_text_s|format_degree(d)"
  "format_angle|noop_text_d|format_angle(r)"
  "format_latitude|noop_text_d|format_latitude(r)"
  "format_longitude|noop_text_d|format_longitude(r)"
  "format_latitude_iso_6709|noop_text_d|format_latitude_iso_6709(r)"
  "format_longitude_iso_6709|noop_text_d|format_longitude_iso_6709(r)"
  "format_canting|noop_text_d|format_canting(r)"
  "parse_canting|noop_double_cs|parse_canting(c)"
  "format_time|noop_text_ts_cs|format_time(ts, '%Y-%m-%d %H:%M:%S')"
  "regex_substring|noop_text_cs_cs_cs|regex_substring(s, '[0-9]+', 'none')"
  "strings_are_equal|noop_int_cs_cs|strings_are_equal(w, w2)"
  "file_validate|noop_int_cs|file_validate('/etc/hostname')"
)

scratch="$(mktemp -d)"
trap '[ -n "$keep" ] || rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$library_dir;$noop_dir"
database="$scratch/bench.fdb"

isql-fb -q -user SYSDBA <<SQL
create database '$database' default character set none;
SQL
isql-fb -q -user SYSDBA -i "$root/udf/tessarin.sql" "$database"

# The do-nothing twins: each declaration of tessarin.sql renamed noop_NAME
# and bound to the do-nothing entry point of its signature, so that the
# server converts the same argument and result types.
{
  for c in "${cases[@]}"; do
    IFS='|' read -r name noop _ <<<"$c"
    awk -v name="$name" -v noop="$noop" '
      toupper($0) ~ "^DECLARE EXTERNAL FUNCTION " toupper(name) "$" { on = 1 }
      on {
        line = $0
        sub("FUNCTION " name "$", "FUNCTION noop_" name, line)
        sub("ENTRY_POINT '\''" name "'\''", "ENTRY_POINT '\''" noop "'\''", line)
        sub("MODULE_NAME '\''Tessarin'\''", "MODULE_NAME '\''TessarinBenchNoop'\''", line)
        print line
        if (line ~ /;[ \t]*$/) on = 0
      }' "$root/udf/tessarin.sql"
  done
} > "$scratch/noop.sql"
[ "$(grep -c 'DECLARE EXTERNAL FUNCTION noop_' "$scratch/noop.sql")" -eq "${#cases[@]}" ] ||
  { echo "could not derive the do-nothing declarations from tessarin.sql" >&2; exit 1; }
isql-fb -q -user SYSDBA -i "$scratch/noop.sql" "$database"

echo "== filling t with $rows rows"
isql-fb -q -user SYSDBA "$database" <<SQL
create table t (x double precision, r double precision, s varchar(32),
                c varchar(16), d smallint, ts timestamp, w varchar(32), w2 varchar(32));
commit;
set term ^;
execute block as
  declare i integer = 0;
  declare x double precision;
begin
  while (i < $rows) do begin
    x = mod(i, 100000) * 1.2345 + 1;
    insert into t values (:x, mod(:i, 6283) / 1000.0 - 3.1415,
      cast(:x as varchar(32)), '1/' || (mod(:i, 500) + 2), mod(:i, 6),
      dateadd(:i second to timestamp '2026-01-01 00:00:00'),
      'Stra' || ascii_char(195) || ascii_char(159) || 'e ' || mod(:i, 7),
      'STRA' || ascii_char(195) || ascii_char(159) || 'E ' || mod(:i, 5));
    i = i + 1;
  end
end^
set term ;^
commit;
SQL

query_for() {  # query_for CALL NOOP SOURCE: numbers are summed directly
  local call="$1" noop="$2" source="$3"
  case "$noop" in
    noop_double_*|noop_int_*) echo "select sum($call) from $source;" ;;
    *) echo "select sum(char_length($call)) from $source;" ;;
  esac
}

# One session: a short warm-up pass (loads both libraries), then the
# rounds, each with the plain SUM(x) and every pair, twin order alternating.
order=()
{
  echo "set stats on;"
  for c in "${cases[@]}"; do
    IFS='|' read -r name noop call <<<"$c"
    for expr in "$call" "noop_$call"; do
      query_for "$expr" "$noop" "(select first 1000 * from t) t"
      order+=("warmup|-")
    done
  done
  for ((round = 1; round <= rounds; round++)); do
    echo "select sum(x) from t;"
    order+=("SUM(x) without a call|f")
    for c in "${cases[@]}"; do
      IFS='|' read -r name noop call <<<"$c"
      twin="noop_$call"
      if (( round % 2 == 1 )); then pair=("$name|f|$call" "$name|n|$twin")
      else pair=("$name|n|$twin" "$name|f|$call"); fi
      for p in "${pair[@]}"; do
        IFS='|' read -r n kind expr <<<"$p"
        query_for "$expr" "$noop" t
        order+=("$n|$kind")
      done
    done
  done
} > "$scratch/bench.sql"
printf '%s\n' "${order[@]}" > "$scratch/order.txt"

[ -n "$keep" ] && echo "== scratch folder: $scratch"
echo "== $rounds rounds of $((${#cases[@]} * 2)) queries over $rows rows, LC_ALL=$user_locale"
LC_ALL="$user_locale" isql-fb -q -user SYSDBA -i "$scratch/bench.sql" "$database" \
  > "$scratch/bench.out" 2>&1
grep -q 'Statement failed\|SQLSTATE' "$scratch/bench.out" &&
  { grep -B2 -A4 'Statement failed\|SQLSTATE' "$scratch/bench.out" >&2; exit 1; }
grep -o 'Elapsed time *= *[0-9.]*' "$scratch/bench.out" | sed 's/.*= *//' > "$scratch/times.txt"
[ "$(wc -l < "$scratch/times.txt")" -eq "${#order[@]}" ] ||
  { echo "expected ${#order[@]} timings, got $(wc -l < "$scratch/times.txt")" >&2; exit 1; }

paste -d'|' "$scratch/order.txt" "$scratch/times.txt" | awk -F'|' -v rows="$rows" '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  $1 == "warmup" { next }
  { if (!($1 in seen)) { seen[$1] = 1; names[++count] = $1 }
    times[$1, $2] = times[$1, $2] " " $3 }
  END {
    printf "%-26s %9s %12s %7s %13s %13s\n", "entry point", "f (s)", "do-nothing", "ratio",
           "f us/row", "f-noop us/row"
    for (k = 1; k <= count; k++) {
      f = median(times[names[k], "f"])
      if (!((names[k], "n") in times)) {
        printf "%-26s %9.3f %12s %7s %13.3f\n", names[k], f, "", "", f / rows * 1e6
        continue
      }
      n = median(times[names[k], "n"])
      printf "%-26s %9.3f %12.3f %7.2f %13.3f %13.3f\n", names[k], f, n, (n > 0 ? f / n : 0),
             f / rows * 1e6, (f - n) / rows * 1e6
    }
  }'
