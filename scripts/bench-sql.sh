#!/usr/bin/env bash
# SQL benchmark of the Tessarin functions through both interfaces: the
# legacy entry points (libTessarin.so, tessarin.sql) and the UDR routines
# (libTessarinUdr.so, tessarin_udr.sql), each against do-nothing twins of
# the same signatures (udf/bench/noop_udf.cpp: one do-nothing entry point
# per kind of result; noop_udr.cpp: one noop_ROUTINE per routine, with its
# messages; in libraries built for benchmarks only and declared here,
# never by the shipped scripts).  The scripts are those the build made, in
# BUILD_DIR/udf.
#
# A private Firebird root allows external functions from the build folder
# only and loads UDR modules from a scratch folder holding copies of the two
# UDR libraries (the UDR engine of Firebird 3 looks in the first path of
# its configuration only, and refuses a module reached through a symbolic
# link); the database is embedded in
# isql-fb (no server).  The shipped scripts are run as they are, the UDR one
# with every function renamed udr_NAME (a database cannot hold a legacy and
# a UDR function of one name).  The do-nothing twins are the shipped
# declarations renamed noop_NAME (legacy) and unoop_NAME (UDR) and bound to
# the do-nothing entry point of their result or twin of their routine.
#
# A table of ROWS rows is filled once; then, ROUNDS times, for each
# function the query
#   SELECT SUM(CHAR_LENGTH(f(...))) FROM t     (SUM(f(...)) for numbers,
#                                               SUM(IIF(f(...), 1, 0)) for
#                                               a BOOLEAN)
# runs beside the same query through its do-nothing twin, in alternating
# order, after a plain SELECT SUM(x) FROM t: once for the legacy entry
# point, then UDR_REPEAT times for the UDR routine (its queries are about
# fifteen times shorter).  Printed, one line per function: the median
# elapsed times (isql's "Elapsed time", in ms steps), the ratio f /
# do-nothing of the legacy medians, the median and quartiles of the ratios
# of the single UDR pairs (run back to back, so a change of the machine's
# load between pairs cancels out; the quartiles show how noisy the run
# was), UDR / legacy, and the cost per row; below it, for the functions
# that have one (peers, below), the built-in expression a DBA would write
# instead, run in every round beside them: its median, the UDR median and
# their ratio.  The run fails when a query fails or a UDR routine's sum
# differs from its legacy twin's (that of a function whose answer names
# its module from those of the same module).
#
# The whole set of rounds runs once per user locale (LC_ALL of the
# embedded engine's process, the locale of format_float_locale and
# strings_are_equal), and each run prints its own table.  By default the
# locales are C.UTF-8 (the default of Debian's services and most container
# images; glibc keeps it in files, not in its archive), de_DE.UTF-8 and C.
#
# The engine is Debian's Firebird 3.0 unless --engine names one of
# Firebird's own releases prepared by scripts/firebird-engines.sh (3.0.14,
# 4.0.7, 5.0.4; prepared here when missing): isql-fb then loads that kit's
# client library and engine.
#
# Usage: bench-sql.sh BUILD_DIR [--rows N] [--rounds N] [--udr-repeat N]
#                     [--locale NAME]... [--functions NAME,NAME...] [--keep]
#                     [--engine debian|VERSION]
#        bench-sql.sh BUILD_DIR --list   the functions it measures and
#                                         their calls, "name|call" a line
#   (--locale may be given several times; --functions runs only the named
#   functions; --keep leaves the scratch folder with the database and the
#   raw output)
#   defaults: 50000 rows, 3 rounds, 5 UDR pairs per round, every function,
#   the locales C.UTF-8, de_DE.UTF-8 and C.
#        bench-sql.sh BUILD_DIR --instructions [--rows N] [--functions ...]
#                     [--locale NAME] [--engine ...]
#   counts instructions instead of timing (count_instructions, below): each
#   query once under valgrind's callgrind, and prints the instructions per
#   row of every function and its do-nothing twin and their ratio (a few
#   thousand rows are enough: --rows 2000).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib/embedded-firebird.sh"

# function | the call on t, chosen for each function.  A function the
# scripts declare that has no line here is called with columns of its
# argument types (below); percent_ratio, a second name of
# percent_difference's entry point and routine, is not measured.
cases=(
  "percent_change|percent_change(x, x + r)"
  "percent_difference|percent_difference(x, r + 4)"
  "format_float|format_float(x, 0, 2)"
  "format_float_c|format_float_c(s, 2)"
  "format_float_locale|format_float_locale(s, 2)"
  "format_degree|format_degree(d)"
  "format_angle|format_angle(r)"
  "format_latitude|format_latitude(r)"
  "format_longitude|format_longitude(r)"
  "format_latitude_iso_6709|format_latitude_iso_6709(r)"
  "format_longitude_iso_6709|format_longitude_iso_6709(r)"
  "format_canting|format_canting(r)"
  "parse_canting|parse_canting(c)"
  "format_time|format_time(ts, '%Y-%m-%d %H:%M:%S')"
  "regex_substring|regex_substring(s, '[0-9]+', 'none')"
  "strings_are_equal|strings_are_equal(w, w2)"
  "file_validate|file_validate('/etc/hostname')"
)
# function | the built-in query a DBA would write instead of it, over the
# same columns of t, measured in every round beside the function.
peers=(
  "strings_are_equal|select sum(iif(upper(w) = upper(w2), 1, 0)) from t"
  "format_float|select sum(char_length(cast(cast(x as numeric(18,2)) as varchar(40)))) from t"
  "regex_substring|select sum(char_length(substring(s similar '%#\"[0-9]+#\"%' escape '#'))) from t"
)
build="${1:?usage: bench-sql.sh BUILD_DIR [--rows N] [--rounds N] [--udr-repeat N] [--locale NAME] [--keep]}"
shift
rows=50000 rounds=3 udr_repeat=5 user_locales=() functions="" keep="" list="" engine=debian
instructions=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rows) rows="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --udr-repeat) udr_repeat="$2"; shift 2 ;;
    --locale) user_locales+=("$2"); shift 2 ;;
    --functions) functions=",$2,"; shift 2 ;;
    --keep) keep=1; shift ;;
    --list) list=1; shift ;;
    --instructions) instructions=1; shift ;;
    --engine) engine="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ ${#user_locales[@]} -gt 0 ] || user_locales=(C.UTF-8 de_DE.UTF-8 C)
library_dir="$(cd "$build/udf" && pwd)"
sql_dir="$library_dir"

# Every other function tessarin_udr.sql declares (but the aliases of
# declared_functions.txt, declared on another function's routine), called
# with columns of its argument
# types: x for DOUBLE PRECISION, d for SMALLINT, ts for TIMESTAMP, s for a
# text, 0 for an INTEGER.
while IFS='|' read -r name call; do
  known=""
  for c in "${cases[@]}"; do [ "${c%%|*}" = "$name" ] && known=1; done
  [ -n "$known" ] || cases+=("$name|$call")
done < <(awk '
  FNR == NR { if ($2 == "alias") alias[$1] = 1; next }
  /^CREATE OR ALTER FUNCTION / { name = $5; text = $0; on = 1; next }
  on && $1 != "RETURNS" { text = text " " $0; next }
  on {
    on = 0
    if (name in alias) next
    sub(/^[^(]*\(/, "", text); sub(/\)[^)]*$/, "", text)
    n = split(text, arg, ",")
    call = ""
    for (i = 1; i <= n; i++) {
      a = arg[i]
      v = a ~ /DOUBLE/ ? "x" : a ~ /SMALLINT/ ? "d" : a ~ /TIMESTAMP/ ? "ts" : a ~ /VARCHAR/ ? "s" : "0"
      call = call (i > 1 ? ", " : "") v
    }
    print name "|" name "(" call ")"
  }' "$sql_dir/declared_functions.txt" "$sql_dir/tessarin_udr.sql")
if [ "$list" = 1 ]; then
  printf '%s\n' "${cases[@]}"
  exit 0
fi
noop_dir="$(cd "$build/udf/bench" && pwd)"
[ -f "$library_dir/libTessarin.so" ] || { echo "no libTessarin.so in $library_dir" >&2; exit 1; }
[ -f "$noop_dir/libTessarinBenchNoop.so" ] || { echo "no libTessarinBenchNoop.so in $noop_dir" >&2; exit 1; }
[ -f "$library_dir/udr/libTessarinUdr.so" ] || { echo "no libTessarinUdr.so in $library_dir/udr" >&2; exit 1; }
[ -f "$noop_dir/libTessarinBenchNoopUdr.so" ] || { echo "no libTessarinBenchNoopUdr.so in $noop_dir" >&2; exit 1; }

if [ -n "$functions" ]; then
  chosen=()
  for c in "${cases[@]}"; do
    case "$functions" in *",${c%%|*},"*) chosen+=("$c") ;; esac
  done
  [ ${#chosen[@]} -gt 0 ] || { echo "no function of --functions is known" >&2; exit 2; }
  cases=("${chosen[@]}")
fi

use_firebird_engine "$engine" || exit 2

scratch="$(mktemp -d)"
trap '[ -n "$keep" ] || rm -rf "$scratch"' EXIT
mkdir "$scratch/udr"
cp "$library_dir/udr/libTessarinUdr.so" "$noop_dir/libTessarinBenchNoopUdr.so" "$scratch/udr/"
embedded_firebird_root "$scratch" "$library_dir;$noop_dir" "$scratch/udr"
database="$scratch/bench.fdb"

isql-fb -q -user SYSDBA <<SQL
create database '$database' default character set none;
SQL
isql-fb -q -user SYSDBA -i "$sql_dir/tessarin.sql" "$database"
# The UDR functions as udr_NAME beside the legacy ones, without the
# script's refusal of the legacy declarations of the names it looks up.
refusal='/^-- The refusal/,/^-- End of the refusal\./d'
sed -e "$refusal" -e 's/^CREATE OR ALTER FUNCTION \([a-z_0-9]*\)/CREATE OR ALTER FUNCTION udr_\1/' \
  "$sql_dir/tessarin_udr.sql" > "$scratch/udr.sql"
isql-fb -q -user SYSDBA -i "$scratch/udr.sql" "$database"

# The do-nothing twins: every declaration of tessarin.sql renamed noop_NAME
# and bound to the do-nothing entry point of its kind of result
# (noop_number, noop_truth, noop_text), every one of tessarin_udr.sql
# renamed unoop_NAME (31 characters at most) and bound to the do-nothing
# routine noop_ROUTINE, so that the server passes the same arguments and
# the engine converts the same argument and result types.
awk '
  /^DECLARE EXTERNAL FUNCTION [a-z_0-9]*$/ { sub(/FUNCTION /, "FUNCTION noop_") }
  /^  RETURNS DOUBLE PRECISION BY VALUE$/ { twin = "noop_number" }
  /^  RETURNS INTEGER BY VALUE$/ { twin = "noop_truth" }
  /^  RETURNS CSTRING\(.*FREE_IT$/ { twin = "noop_text" }
  /ENTRY_POINT .* MODULE_NAME .Tessarin.;$/ {
    sub(/ENTRY_POINT .*$/, "ENTRY_POINT \047" twin "\047 MODULE_NAME \047TessarinBenchNoop\047;")
  }
  { print }' "$sql_dir/tessarin.sql" > "$scratch/noop.sql"
sed -e "$refusal" -e 's/^CREATE OR ALTER FUNCTION \([a-z_0-9]*\) /CREATE OR ALTER FUNCTION unoop_\1 /' \
    -e "s/'TessarinUdr!\\([a-z_0-9]*\\)'/'TessarinBenchNoopUdr!noop_\\1'/" \
  "$sql_dir/tessarin_udr.sql" > "$scratch/unoop.sql"
declared="$(grep -c '^CREATE OR ALTER FUNCTION ' "$sql_dir/tessarin_udr.sql")"
[ "$(grep -c "MODULE_NAME 'TessarinBenchNoop'" "$scratch/noop.sql")" -eq "$declared" ] &&
  [ "$(grep -c "TessarinBenchNoopUdr!noop_" "$scratch/unoop.sql")" -eq "$declared" ] ||
  { echo "could not derive the do-nothing declarations from the scripts" >&2; exit 1; }
isql-fb -q -user SYSDBA -i "$scratch/noop.sql" "$database"
isql-fb -q -user SYSDBA -i "$scratch/unoop.sql" "$database"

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

result_of() {  # result_of NAME legacy|udr: the result type its script declares
  local script="$sql_dir/tessarin.sql"
  [ "$2" = udr ] && script="$sql_dir/tessarin_udr.sql"
  awk -v name="$1" '$0 ~ "^(DECLARE EXTERNAL|CREATE OR ALTER) FUNCTION " name "( |$)" { on = 1 }
    on && $1 == "RETURNS" { print $2; exit }' "$script"
}

query_for() {  # query_for CALL NAME legacy|udr SOURCE: numbers are summed directly
  local call="$1" result="$(result_of "$2" "$3")" source="$4"
  case "$result" in
    DOUBLE|INTEGER) echo "select sum($call) from $source;" ;;
    BOOLEAN) echo "select sum(iif($call, 1, 0)) from $source;" ;;
    *) echo "select sum(char_length($call)) from $source;" ;;
  esac
}

# One session: a short warm-up pass (loads every library), then the rounds,
# each with the plain SUM(x) and, for every function, the legacy pair once
# and the UDR pair UDR_REPEAT times, the order within each pair alternating.
# order.txt names each timing: function | kind | pair number, kinds f and n
# (legacy, do-nothing), u and v (UDR, do-nothing UDR).
order=()
{
  echo "set stats on;"
  for c in "${cases[@]}"; do
    IFS='|' read -r name call <<<"$c"
    for expr in "$call|legacy" "noop_$call|legacy" "udr_$call|udr" "unoop_$call|udr"; do
      query_for "${expr%|*}" "$name" "${expr##*|}" "(select first 1000 * from t) t"
      order+=("warmup|-|0")
    done
  done
  pair_number=0
  for ((round = 1; round <= rounds; round++)); do
    echo "select sum(x) from t;"
    order+=("SUM(x) without a call|f|0")
    for c in "${cases[@]}"; do
      IFS='|' read -r name call <<<"$c"
      if (( round % 2 == 1 )); then pairs=("f|$call|0" "n|noop_$call|0")
      else pairs=("n|noop_$call|0" "f|$call|0"); fi
      for ((repeat = 1; repeat <= udr_repeat; repeat++)); do
        pair_number=$(( pair_number + 1 ))
        u="u|udr_$call|$pair_number" v="v|unoop_$call|$pair_number"
        if (( (round + repeat) % 2 == 0 )); then pairs+=("$u" "$v"); else pairs+=("$v" "$u"); fi
      done
      for p in "${pairs[@]}"; do
        IFS='|' read -r kind expr number <<<"$p"
        interface=legacy
        case "$kind" in u|v) interface=udr ;; esac
        query_for "$expr" "$name" "$interface" t
        order+=("$name|$kind|$number")
      done
      for peer in "${peers[@]}"; do
        [ "${peer%%|*}" = "$name" ] || continue
        echo "${peer#*|};"
        order+=("$name|b|0")
      done
    done
  done
} > "$scratch/bench.sql"
printf '%s\n' "${order[@]}" > "$scratch/order.txt"

[ -n "$keep" ] && echo "== scratch folder: $scratch"

run_under() {  # run_under LOCALE: the rounds in the engine under LC_ALL=LOCALE, and the table
local user_locale="$1"
echo
echo "== engine $engine: $rounds rounds of $((${#cases[@]} * (2 + 2 * udr_repeat))) queries over $rows rows, LC_ALL=$user_locale"
echo "== load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
locale -a 2>/dev/null | grep -qix "$(echo "$user_locale" | sed 's/UTF-8$/utf8/I')" ||
  echo "== note: $user_locale is not installed: the functions fall back to the classic locale"
LC_ALL="$user_locale" isql-fb -q -user SYSDBA -i "$scratch/bench.sql" "$database" \
  > "$scratch/bench.out" 2>&1
echo "== load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
grep -q 'Statement failed\|SQLSTATE' "$scratch/bench.out" &&
  { grep -B2 -A4 'Statement failed\|SQLSTATE' "$scratch/bench.out" >&2; exit 1; }
grep -o 'Elapsed time *= *[0-9.]*' "$scratch/bench.out" | sed 's/.*= *//' > "$scratch/times.txt"
[ "$(wc -l < "$scratch/times.txt")" -eq "${#order[@]}" ] ||
  { echo "expected ${#order[@]} timings, got $(wc -l < "$scratch/times.txt")" >&2; exit 1; }
# Each query's one value (the line under the column header's "===="): a
# UDR routine must give the sum of its legacy twin, or its timing measures
# something else; a function whose answer names its module
# (declared_functions.txt: names_module) the same sum in every query of
# one module.
awk 'under { print $1; under = 0 } /^=+ *$/ { under = 1 }' "$scratch/bench.out" > "$scratch/values.txt"
[ "$(wc -l < "$scratch/values.txt")" -eq "${#order[@]}" ] ||
  { echo "expected ${#order[@]} results, got $(wc -l < "$scratch/values.txt")" >&2; exit 1; }
by_module="$(awk '$3 == "names_module" { print $1 }' "$sql_dir/declared_functions.txt")"
paste -d'|' "$scratch/order.txt" "$scratch/values.txt" | awk -F'|' -v by_module="$by_module" '
  BEGIN { n = split(by_module, names, "\n"); for (i = 1; i <= n; i++) named[names[i]] = 1 }
  $2 == "f" || $2 == "u" {
    key = ($1 in named) ? $1 " (" $2 ")" : $1
    if (!(key in value)) value[key] = $4
    else if (value[key] != $4) { printf "%s: result %s differs from %s\n", key, $4, value[key]; bad = 1 }
  }
  END { exit bad }' >&2 || { echo "the UDR and legacy results differ" >&2; exit 1; }

peer_list="$(printf '%s\n' "${peers[@]}")"
paste -d'|' "$scratch/order.txt" "$scratch/times.txt" | awk -F'|' -v rows="$rows" -v peer_list="$peer_list" '
  function sorted(list, a,   n, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n
  }
  function quantile(list, q,   a, n, h, k) {  # linear between the nearest ranks
    n = sorted(list, a)
    if (n == 0) return 0
    h = (n - 1) * q + 1; k = int(h)
    return k >= n ? a[n] : a[k] + (h - k) * (a[k + 1] - a[k])
  }
  function median(list) { return quantile(list, 0.5) }
  $1 == "warmup" { next }
  { if (!($1 in seen)) { seen[$1] = 1; names[++count] = $1 }
    times[$1, $2] = times[$1, $2] " " $4
    if ($2 == "u" || $2 == "v") pair[$1, $3, $2] = $4 }
  END {
    for (key in pair) {
      split(key, part, SUBSEP)
      if (part[3] == "u" && pair[part[1], part[2], "v"] > 0)
        pair_ratios[part[1]] = pair_ratios[part[1]] " " pair[key] / pair[part[1], part[2], "v"]
    }
    printf "%-26s %8s %8s %6s | %7s %7s %6s %11s | %6s | %8s %8s %8s\n",
           "function", "legacy", "noop", "ratio", "UDR", "noop", "ratio", "pairs q1-q3",
           "U/L", "L us/row", "U us/row", "U-noop"
    for (k = 1; k <= count; k++) {
      name = names[k]
      f = median(times[name, "f"])
      if (!((name, "n") in times)) {
        printf "%-26s %8.3f %8s %6s | %7s %7s %6s %11s | %6s | %8.3f\n", name, f, "", "", "", "", "",
               "", "", f / rows * 1e6
        continue
      }
      n = median(times[name, "n"]); u = median(times[name, "u"]); v = median(times[name, "v"])
      printf "%-26s %8.3f %8.3f %6.2f | %7.3f %7.3f %6.2f %5.2f-%5.2f | %6.3f | %8.3f %8.3f %8.3f\n",
             name, f, n, (n > 0 ? f / n : 0), u, v, median(pair_ratios[name]),
             quantile(pair_ratios[name], 0.25), quantile(pair_ratios[name], 0.75),
             (f > 0 ? u / f : 0), f / rows * 1e6, u / rows * 1e6, (u - v) / rows * 1e6
    }
    n_peers = split(peer_list, peer_lines, "\n")
    printed = 0
    for (k = 1; k <= n_peers; k++) {
      name = substr(peer_lines[k], 1, index(peer_lines[k], "|") - 1)
      if (!((name, "b") in times)) continue
      if (!printed++) printf "%-26s %8s %8s %8s  %s\n", "built-in peer of", "built-in", "UDR", "UDR/b-in", "query"
      b = median(times[name, "b"]); u = median(times[name, "u"])
      printf "%-26s %8.3f %8.3f %8.2f  %s\n", name, b, u, (b > 0 ? u / b : 0),
             substr(peer_lines[k], index(peer_lines[k], "|") + 1)
    }
    print "(seconds: medians of the elapsed times; legacy ratio = f / do-nothing of the medians;"
    print " UDR ratio and q1-q3: median and quartiles of the ratios of the single UDR pairs, each"
    print " run back to back; U/L = UDR / legacy of the medians; us/row: f per row, U-noop: UDR"
    print " minus its do-nothing per row, of the medians)"
  }'
}

# --instructions: after a warm-up pass, every query of a function, its
# do-nothing twin and their UDR forms once, each followed by a call of the
# do-nothing noop_marker() (udf/bench/noop_udf.cpp), at which callgrind
# writes out what it has counted: one count per query, less that of the
# marker statement alone (two markers in a row), over the rows of t.
# Instructions are the same from run to run, whatever else the machine runs.
count_instructions() {
  local counted="$scratch/counted.sql" marker="select noop_marker() from rdb\$database;"
  echo "DECLARE EXTERNAL FUNCTION noop_marker RETURNS INTEGER BY VALUE" \
    "ENTRY_POINT 'noop_marker' MODULE_NAME 'TessarinBenchNoop'; commit;" |
    isql-fb -q -user SYSDBA "$database"
  {
    for c in "${cases[@]}"; do
      IFS='|' read -r name call <<<"$c"
      for expr in "$call|legacy" "noop_$call|legacy" "udr_$call|udr" "unoop_$call|udr"; do
        query_for "${expr%|*}" "$name" "${expr##*|}" "(select first 1000 * from t) t"
      done
    done
    echo "$marker"; echo "$marker"
    for c in "${cases[@]}"; do
      IFS='|' read -r name call <<<"$c"
      for expr in "$call|legacy" "noop_$call|legacy" "udr_$call|udr" "unoop_$call|udr"; do
        query_for "${expr%|*}" "$name" "${expr##*|}" t; echo "$marker"
      done
    done
  } > "$counted"
  echo "== engine $engine: instructions per row over $rows rows, LC_ALL=${user_locales[0]}"
  LC_ALL="${user_locales[0]}" valgrind --tool=callgrind --dump-before=noop_marker \
    --callgrind-out-file="$scratch/callgrind" isql-fb -q -user SYSDBA -i "$counted" "$database" \
    > "$scratch/counted.out" 2>&1
  grep -q 'Statement failed\|SQLSTATE' "$scratch/counted.out" &&
    { grep -B2 -A4 'Statement failed\|SQLSTATE' "$scratch/counted.out" >&2; exit 1; }
  # callgrind.1 ends at the first marker, callgrind.2 is the marker alone,
  # then one file per query in order.
  local n=1 counts=()
  while [ -f "$scratch/callgrind.$n" ]; do
    counts+=("$(awk '/^(summary|totals):/ { print $2; exit }' "$scratch/callgrind.$n")")
    n=$((n + 1))
  done
  [ ${#counts[@]} -ge $((2 + 4 * ${#cases[@]})) ] ||
    { echo "expected $((2 + 4 * ${#cases[@]})) counts, got ${#counts[@]}" >&2; exit 1; }
  printf '%s\n' "${counts[@]}" | awk -v rows="$rows" -v names="$(printf '%s\n' "${cases[@]%%|*}")" '
    { count[NR] = $1 }
    END {
      split(names, name, "\n"); alone = count[2]
      printf "%-26s %9s %9s %6s | %9s %9s %6s\n", "function", "legacy", "noop", "ratio", "UDR", "noop", "ratio"
      for (k = 1; k in name; k++) {
        for (j = 0; j < 4; j++) per[j] = (count[3 + 4 * (k - 1) + j] - alone) / rows
        printf "%-26s %9.0f %9.0f %6.3f | %9.0f %9.0f %6.3f\n", name[k], per[0], per[1],
               per[0] / per[1], per[2], per[3], per[2] / per[3]
      }
      print "(instructions per row of SELECT SUM(...) FROM t, whole query, the engine included)"
    }'
}

if [ -n "$instructions" ]; then count_instructions; exit 0; fi
for user_locale in "${user_locales[@]}"; do run_under "$user_locale"; done
