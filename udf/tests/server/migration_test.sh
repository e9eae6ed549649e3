#!/usr/bin/env bash
# The shipped migration script (tessarin_migrate_to_udr.sql, made by the
# build) run by isql-fb against databases that hold the legacy
# declarations, in the engine embedded in isql-fb with a private root:
#   1. a database whose views, procedures, trigger, computed columns, check
#      constraints and expression indexes call every function
#      (migration_dependents.sql, and the view of every function's example
#      that the build writes, example_dependents.sql) migrates in one run;
#      afterwards no legacy
#      declaration is left, every declared name is a UDR function of module
#      TessarinUdr, and the dependent objects give exactly the answers they
#      gave before (migration_probe.sql), NULL rows, errors and the
#      truth values as INTEGERs included, but the examples of the
#      functions whose answer names the module (v_module_examples of
#      example_dependents.sql, tessarin_version()), which change by design
#      from the legacy answer to the UDR one;
#      a database moved by the declarations of tessarin_udr.sql instead
#      (as the migration script of an earlier version did), whose objects
#      then break, gets their answers back from the migration script;
#   2. a second run changes nothing and succeeds;
#   3. when a statement in the middle fails, the script stops and the
#      database keeps every legacy declaration (one transaction);
#   4. a UTF8 database whose legacy declarations carry no character sets
#      (they take the database's) and call the byte-wise regex_substring,
#      where regex_substring('Größe', 'Gr.', '-') is a malformed string,
#      migrates, with a view that calls it, and then answers 'Grö';
#   5. a database whose UDR declarations are all CHARACTER SET NONE (the
#      byte-wise routine regex_substring) takes the declarations of
#      tessarin_udr.sql by running it again, with a view that calls them.
# Usage: migration_test.sh SOURCE_DIR LEGACY_MODULE_DIR UDR_MODULE_DIR
#            LEGACY_SQL UDR_SQL MIGRATION_SQL DECLARED_FUNCTIONS
#            EXAMPLE_DEPENDENTS
set -euo pipefail
source_dir="$1" legacy_dir="$2" udr_dir="$3"
legacy_sql="$4" udr_sql="$5" migration="$6"
declared="$(grep -c . "$7")"
example_dependents="$8"
. "$source_dir/scripts/lib/embedded-firebird.sh"
[ -f "$migration" ] || { echo "FAIL: no $migration" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$legacy_dir" "$udr_dir"

fail() { echo "FAIL: $*" >&2; exit 1; }
sql() { isql-fb -q -user SYSDBA "$1"; }

legacy_database() {
  local db="$scratch/$1.fdb"
  echo "create database '$db' default character set none;" | isql-fb -q -user SYSDBA
  isql-fb -q -user SYSDBA -i "$legacy_sql" "$db"
  echo "$db"
}

# The dependent objects (migration_dependents.sql) and what they answer
# (migration_probe.sql), errors included.  Before and after, the answers
# are compared byte for byte, but for the line in which the engine names
# the function an error came from, which is left out: "-UDF: NAME" for a
# legacy function, "-At function 'NAME'" for a UDR one (after which the
# next context line, "At trigger ...", has no "-"); the error's own lines
# name the function too.
tests_dir="$(cd "$(dirname "$0")" && pwd)"
echo readable > "$scratch/readable.txt"
{ sed "s|@READABLE_FILE@|$scratch/readable.txt|g" "$tests_dir/migration_dependents.sql"
  cat "$example_dependents"; } > "$scratch/dependents.sql"
while read -r name _; do
  grep -qiE "\\b$name\\(" "$scratch/dependents.sql" || fail "no dependent object calls $name"
done < "$7"
answers() {
  { { cat "$tests_dir/migration_probe.sql"; echo "select * from v_examples;"; } \
      | sql "$1" 2>&1 || true; } \
    | sed -E -e "/^-?(UDF: |At function ')/d" -e "s/^-(At (trigger|procedure) )/\\1/"
}

# The examples whose answer names the module (v_module_examples, where the
# build writes one) each answer 'legacy' or 'udr' by the module they reach:
# only MODULE, WHEN.
expect_module_answers() {  # expect_module_answers DB MODULE WHEN
  grep -q '^create view v_module_examples' "$example_dependents" || return 0
  local got
  got="$(echo "set list on; select * from v_module_examples;" | sql "$1" 2>&1 \
    | awk 'NF == 2 { print $2 }' | sort -u)"
  [ "$got" = "$2" ] || fail "$3, the examples that name their module answer '$got', not only '$2'"
}

# 1. A database with dependent objects migrates, and they answer the same.
db="$(legacy_database with_dependents)"
isql-fb -q -user SYSDBA -b -i "$scratch/dependents.sql" "$db" || fail "the dependent objects could not be made"
before="$(answers "$db")"
for expected in 'FT                              Thu 29 Feb 2024 13:05:09' \
    'FV_IS_1                         readable' 'EQ_PLUS                         0' \
    'Invalid floating point value returned by UDF PERCENT_CHANGE' \
    'Floating point overflow in result from UDF PERCENT_CHANGE' \
    'Invalid floating point value returned by UDF PARSE_CANTING' \
    'ERR                             335544606' 'MOMENT                          2024-02-29' \
    'CHECK constraint CK_EQUAL' 'CHECK constraint CK_VALID' \
    'INDEX (IX_ARGS_EQUAL)' 'INDEX (IX_ARGS_VALID)' 'INDEX (IX_ARGS_MATCH)' \
    'INDEX (IX_ARGS_LATITUDE)' 'INDEX (IX_RATIOS_CHANGE)' 'INDEX (IX_RATIOS_CANTING)'; do
  grep -qF "$expected" <<<"$before" || fail "the legacy objects do not give $expected:
$before"
done
expect_module_answers "$db" legacy "before the migration"
isql-fb -q -user SYSDBA -i "$migration" "$db" || fail "the migration failed"
after="$(answers "$db")"
[ "$before" = "$after" ] || fail "dependent objects changed:
$(diff <(echo "$before") <(echo "$after"))"
expect_module_answers "$db" udr "after the migration"
counts="$(echo "select count(*), sum(iif(rdb\$legacy_flag = 1, 1, 0)),
  sum(iif(rdb\$engine_name = 'UDR' and rdb\$entrypoint starting with 'TessarinUdr!', 1, 0))
  from rdb\$functions where rdb\$system_flag = 0;" | sql "$db" | awk 'NF == 3 && $1 ~ /^[0-9]+$/ {print $1, $2, $3}')"
[ "$counts" = "$declared 0 $declared" ] || fail "functions after the migration (all, legacy, UDR): $counts"
# Called directly, the functions give the legacy answers too: a NULL
# argument of percent_change raises the legacy error, the truth values are
# INTEGERs and 0 for NULL.
direct="$(echo "select file_validate(null) + strings_are_equal(null, 'a') + 0 as truths,
  iif(file_validate('$scratch/readable.txt') = 1, 'readable', 'not') as readable
  from rdb\$database; select percent_change(null, 1) from rdb\$database;" | sql "$db" 2>&1 || true)"
for expected in 'Invalid floating point value returned by UDF PERCENT_CHANGE' readable; do
  grep -qF "$expected" <<<"$direct" || fail "after the migration, no $expected in:
$direct"
done
grep -qE '^ +0 +readable' <<<"$direct" || fail "after the migration, the truth values: $direct"

# A database moved by the declarations of tessarin_udr.sql (as the
# migration script of an earlier version did), whose objects then fail or
# answer otherwise, gets the answers back from the migration script.
db="$(legacy_database moved_earlier)"
isql-fb -q -user SYSDBA -b -i "$scratch/dependents.sql" "$db" || fail "the dependent objects could not be made"
# That script was tessarin_udr.sql without its refusal of the legacy
# declarations.
sed '/^-- The refusal/,/^-- End of the refusal\./d' "$udr_sql" > "$scratch/earlier_migration.sql"
isql-fb -q -user SYSDBA -i "$scratch/earlier_migration.sql" "$db" \
  || fail "the earlier migration (tessarin_udr.sql without its refusal) failed"
broken="$(answers "$db")"
grep -qF 'conversion error from string "BOOLEAN"' <<<"$broken" \
  || fail "under the declarations of tessarin_udr.sql the objects did not break as expected:
$broken"
isql-fb -q -user SYSDBA -i "$migration" "$db" || fail "the migration after tessarin_udr.sql failed"
[ "$(answers "$db")" = "$before" ] || fail "after tessarin_udr.sql and the migration, the objects answer otherwise:
$(diff <(echo "$before") <(answers "$db"))"
expect_module_answers "$db" udr "after tessarin_udr.sql and the migration"

# 2. A second run succeeds and changes nothing.
isql-fb -q -user SYSDBA -i "$migration" "$db" || fail "the second run failed"
[ "$(answers "$db")" = "$before" ] || fail "the second run changed results"

# 3. A failure in the middle leaves every legacy declaration in place.
db="$(legacy_database failing)"
broken="$scratch/broken.sql"
awk '/^CREATE OR ALTER FUNCTION format_angle /{print "ALTER FUNCTION no_such_function (a DOUBLE PRECISION) RETURNS DOUBLE PRECISION EXTERNAL NAME '"'"'TessarinUdr!percent_change'"'"' ENGINE UDR;"} {print}' \
  "$migration" > "$broken"
grep -q no_such_function "$broken" || fail "could not prepare the failing script"
if isql-fb -q -user SYSDBA -i "$broken" "$db" >/dev/null 2>&1; then
  fail "the failing script reported success"
fi
legacy="$(echo "select count(*) from rdb\$functions where rdb\$system_flag = 0 and rdb\$legacy_flag = 1;" \
  | sql "$db" | awk '$1 ~ /^[0-9]+$/ {print $1}')"
[ "$legacy" = "$declared" ] || fail "after a failed run $legacy of $declared legacy declarations are left"
# 4. Legacy declarations without character sets in a UTF8 database.
utf8_sql() { LC_ALL=de_DE.UTF-8 isql-fb -q -user SYSDBA -ch UTF8 "$1"; }
probe_utf8="select regex_substring('Größe', 'Gr.', '-') from rdb\$database;"
db="$scratch/no_charsets.fdb"
echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
sed -e 's/ CHARACTER SET \(UTF8\|ASCII\)//g' -e "s/'\\(regex_substring\\|format_float_locale\\|format_time\\)_utf8'/'\\1'/" \
  "$legacy_sql" > "$scratch/no_charsets.sql"
isql-fb -q -user SYSDBA -i "$scratch/no_charsets.sql" "$db"
echo "create view v_regex (r) as select regex_substring('Größe', 'Gr.', '-') from rdb\$database; commit;" \
  | utf8_sql "$db"
grep -qF "Malformed string" <<<"$(echo "$probe_utf8" | utf8_sql "$db" 2>&1)" \
  || fail "the byte-wise legacy regex_substring in a UTF8 database did not fail as expected"
isql-fb -q -user SYSDBA -i "$migration" "$db" || fail "the migration without character sets failed"
for query in "$probe_utf8" "select r from v_regex;"; do
  grep -qF "Grö" <<<"$(echo "$query" | utf8_sql "$db" 2>&1)" || fail "after the migration, $query:
$(echo "$query" | utf8_sql "$db" 2>&1)"
done

# 5. UDR declarations in CHARACTER SET NONE take those of tessarin_udr.sql.
db="$scratch/udr_none.fdb"
echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
sed -e 's/ CHARACTER SET \(UTF8\|ASCII\|WIN1252\)/ CHARACTER SET NONE/g' \
  -e 's/TessarinUdr!\(regex_substring\|format_float_locale\|format_time\)_utf8/TessarinUdr!\1/' \
  "$udr_sql" > "$scratch/udr_none.sql"
isql-fb -q -user SYSDBA -i "$scratch/udr_none.sql" "$db"
echo "create view v_regex (r) as select regex_substring('Größe', 'Gr.', '-') from rdb\$database; commit;" \
  | utf8_sql "$db"
isql-fb -q -user SYSDBA -i "$udr_sql" "$db" || fail "tessarin_udr.sql over NONE declarations failed"
for query in "$probe_utf8" "select r from v_regex;" \
    "select format_angle(1) from rdb\$database;" \
    "select strings_are_equal('Überprüfung', 'ÜBERPRÜFUNG') from rdb\$database;"; do
  answer="$(echo "$query" | utf8_sql "$db" 2>&1)"
  case "$query" in
    *format_angle*) expected="57°17'44.8062\"" ;;
    *strings_are_equal*) expected=" 1" ;;
    *) expected="Grö" ;;
  esac
  grep -qF "$expected" <<<"$answer" || fail "after tessarin_udr.sql, $query: $answer"
done

echo "PASS: migration with dependents, second run, rollback on failure, declarations without character sets"
