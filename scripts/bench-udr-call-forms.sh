#!/usr/bin/env bash
# What a UDR call costs by the form of its declaration, in one engine:
# the do-nothing routine noop_engine_layout (udf/bench/noop_udr.cpp, no
# message of its own: the engine hands it the declaration's own layout)
# declared with two parameters of several forms, beside do-nothing
# routines with their own messages (those of strings_are_equal,
# format_float and regex_substring, declared as tessarin_udr.sql declares
# them), over texts and over NULLs, the real
# UDR functions, and the built-in expressions a DBA would write instead.
#
# A UTF8 database embedded in isql-fb (private root, no server) holds a
# table of ROWS rows: s a VARCHAR(40) text with letters outside ASCII,
# u = UPPER(s), x a DOUBLE PRECISION, i an INTEGER, n a NULL text.  ROUNDS times every
# query runs once, in turn; printed per query: the median elapsed time
# (isql's, in ms steps) and the cost per row above SELECT SUM(i).
#
# Usage: bench-udr-call-forms.sh BUILD_DIR [--engine debian|VERSION]
#                                [--rows N] [--rounds N]
#   defaults: Debian's engine, 200000 rows, 3 rounds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib/embedded-firebird.sh"
build="${1:?usage: bench-udr-call-forms.sh BUILD_DIR [--engine NAME] [--rows N] [--rounds N]}"
shift
engine=debian rows=200000 rounds=3
while [ $# -gt 0 ]; do
  case "$1" in
    --engine) engine="$2"; shift 2 ;;
    --rows) rows="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
use_firebird_engine "$engine" || exit 2
udr_library="$build/udf/udr/libTessarinUdr.so"
noop_library="$build/udf/bench/libTessarinBenchNoopUdr.so"
for f in "$udr_library" "$noop_library" "$build/udf/tessarin_udr.sql"; do
  [ -f "$f" ] || { echo "no $f (build the release tree first)" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/udr"
cp "$udr_library" "$noop_library" "$scratch/udr/"
embedded_firebird_root "$scratch" "$scratch/udr" "$scratch/udr"
database="$scratch/forms.fdb"
sql() { LC_ALL=C.UTF-8 isql-fb -q -user SYSDBA -ch UTF8 "$@"; }

echo "create database '$database' default character set utf8;" | sql
sed 's/^CREATE OR ALTER FUNCTION \([a-z_0-9]*\)/CREATE OR ALTER FUNCTION udr_\1/' \
  "$build/udf/tessarin_udr.sql" > "$scratch/udr.sql"
sql -i "$scratch/udr.sql" "$database"

# name | parameters | result | routine
forms=(
  "noop_utf8_8191|VARCHAR(8191) CHARACTER SET UTF8|INTEGER|noop_engine_layout"
  "noop_utf8_4096|VARCHAR(4096) CHARACTER SET UTF8|INTEGER|noop_engine_layout"
  "noop_none_4096|VARCHAR(4096) CHARACTER SET NONE|INTEGER|noop_engine_layout"
  "noop_utf8_255|VARCHAR(255) CHARACTER SET UTF8|INTEGER|noop_engine_layout"
  "noop_utf8_40|VARCHAR(40) CHARACTER SET UTF8|INTEGER|noop_engine_layout"
  "noop_integer|INTEGER|INTEGER|noop_engine_layout"
  "noop_own_strings_are_equal|VARCHAR(4096) CHARACTER SET UTF8|INTEGER|noop_strings_are_equal"
)
{
  echo "set bail on;"
  echo "create table t (s varchar(40), u varchar(40), x double precision, i integer,"
  echo "  n varchar(40));"
  for form in "${forms[@]}"; do
    IFS='|' read -r name type result routine <<<"$form"
    echo "create function $name (a $type, b $type) returns $result"
    echo "  external name 'TessarinBenchNoopUdr!$routine' engine udr;"
  done
  for pair in own:noop_regex_substring_utf8 any:noop_engine_layout; do
    echo "create function noop_${pair%%:*}_regex_substring (subject varchar(8191) character set utf8,"
    echo "  pattern varchar(1024) character set utf8, fallback varchar(1024) character set utf8)"
    echo "  returns varchar(8191) character set utf8"
    echo "  external name 'TessarinBenchNoopUdr!${pair#*:}' engine udr;"
  done
  for pair in own:noop_format_float any:noop_engine_layout; do
    echo "create function noop_${pair%%:*}_format_float (val double precision, unused integer,"
    echo "  decimals smallint) returns varchar(1024) character set ascii"
    echo "  external name 'TessarinBenchNoopUdr!${pair#*:}' engine udr;"
  done
  echo "commit;"
  echo "set term ^;"
  echo "execute block as declare n integer = 0; begin"
  echo "  while (n < $rows) do begin"
  echo "    insert into t values ('Überprüfung ' || :n, upper('Überprüfung ' || :n), :n / 7.0, :n, null);"
  echo "    n = n + 1; end end^"
  echo "set term ;^"
  echo "commit;"
} > "$scratch/setup.sql"
sql -i "$scratch/setup.sql" "$database" || { echo "the set-up failed" >&2; exit 1; }

# label | query
queries=("SUM(i), no call|select sum(i) from t")
for form in "${forms[@]}"; do
  IFS='|' read -r name type _ routine <<<"$form"
  layout="engine's layout"
  [ "$routine" = noop_engine_layout ] || layout="its own message"
  arguments="s, u"
  [ "$type" = INTEGER ] && arguments="i, i"
  queries+=("do-nothing, 2 x $type, $layout|select sum($name($arguments)) from t")
done
queries+=(
  "do-nothing, 2 x VARCHAR(4096) CHARACTER SET UTF8, engine's layout, NULL arguments|select sum(noop_utf8_4096(n, n)) from t"
  "do-nothing, 2 x VARCHAR(4096) CHARACTER SET UTF8, its own message, NULL arguments|select sum(noop_own_strings_are_equal(n, n)) from t"
  "do-nothing, format_float's declaration, its own message|select sum(char_length(noop_own_format_float(x, 0, 2))) from t"
  "do-nothing, format_float's declaration, engine's layout|select sum(char_length(noop_any_format_float(x, 0, 2))) from t"
  "UDR strings_are_equal(s, u)|select sum(udr_strings_are_equal(s, u)) from t"
  "built-in iif(upper(s) = upper(u), 1, 0)|select sum(iif(upper(s) = upper(u), 1, 0)) from t"
  "UDR format_float(x, 0, 2)|select sum(char_length(udr_format_float(x, 0, 2))) from t"
  "built-in cast(cast(x as numeric(18,2)) as varchar(40))|select sum(char_length(cast(cast(x as numeric(18,2)) as varchar(40)))) from t"
  "do-nothing, regex_substring's declaration, its own message|select sum(char_length(noop_own_regex_substring(s, '[0-9]+', '-'))) from t"
  "do-nothing, regex_substring's declaration, engine's layout|select sum(char_length(noop_any_regex_substring(s, '[0-9]+', '-'))) from t"
  "UDR regex_substring(s, '[0-9]+', '-')|select sum(char_length(udr_regex_substring(s, '[0-9]+', '-'))) from t"
  "built-in substring(s similar '%#\"[0-9]+#\"%' escape '#')|select sum(char_length(substring(s similar '%#\"[0-9]+#\"%' escape '#'))) from t"
)
{
  echo "set stats on;"
  for ((r = 0; r < rounds; r++)); do
    for q in "${queries[@]}"; do echo "${q#*|};"; done
  done
} > "$scratch/bench.sql"
sql -i "$scratch/bench.sql" "$database" > "$scratch/bench.out" 2>&1 \
  || { cat "$scratch/bench.out" >&2; exit 1; }
grep -o 'Elapsed time *= *[0-9.]*' "$scratch/bench.out" | sed 's/.*= *//' > "$scratch/times.txt"
expected=$((rounds * ${#queries[@]}))
[ "$(wc -l < "$scratch/times.txt")" -eq "$expected" ] \
  || { echo "expected $expected timings:" >&2; cat "$scratch/bench.out" >&2; exit 1; }

echo "== engine $engine: $rounds rounds over $rows rows, UTF8 database; load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${queries[@]}" | cut -d'|' -f1 > "$scratch/labels.txt"
awk -v n="${#queries[@]}" -v rows="$rows" '
  FNR == NR { label[FNR - 1] = $0; next }
  { t[(FNR - 1) % n] = t[(FNR - 1) % n] " " $1 }
  END {
    printf "%-86s %8s %10s\n", "query", "seconds", "us/row"
    for (q = 0; q < n; q++) {
      k = split(t[q], v, " ")
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { x = v[i]; v[i] = v[j]; v[j] = x }
      med[q] = v[int((k + 1) / 2)]
    }
    for (q = 0; q < n; q++)
      printf "%-86s %8.3f %10.3f\n", label[q], med[q], (med[q] - med[0]) * 1e6 / rows
  }' "$scratch/labels.txt" "$scratch/times.txt"
