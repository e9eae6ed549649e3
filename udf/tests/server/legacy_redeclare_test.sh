#!/usr/bin/env bash
# The shipped tessarin_redeclare_legacy.sql (made by the build) run by
# isql-fb against databases that stay on the legacy module, in the engine
# embedded in isql-fb with a private root:
#   1. a UTF8 database with the declarations of an earlier version (no
#      character sets) takes those of tessarin.sql: afterwards every
#      declared name is a legacy function of module Tessarin again, and the
#      texts carry their character sets (regex_substring('Größe', 'Gr.',
#      '-') answers 'Grö' where it raised "Malformed string");
#   2. a second run succeeds and changes nothing;
#   3. a database that declares only some of the functions gets all;
#   4. a database where a view uses a function: the script fails, names the
#      function, and every declaration is byte for byte what it was.
# Usage: legacy_redeclare_test.sh SOURCE_DIR LEGACY_MODULE_DIR UDR_MODULE_DIR
#            LEGACY_SQL REDECLARE_SQL DECLARED_FUNCTIONS
set -euo pipefail
source_dir="$1" legacy_dir="$2" udr_dir="$3" legacy_sql="$4" redeclare="$5"
declared="$(grep -c . "$6")"
. "$source_dir/scripts/lib/embedded-firebird.sh"
[ -f "$redeclare" ] || { echo "FAIL: no $redeclare" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$legacy_dir" "$udr_dir"

fail() { echo "FAIL: $*" >&2; exit 1; }
sql() { LC_ALL=C.UTF-8 isql-fb -q -user SYSDBA -ch UTF8 "$1"; }

# The declarations of an earlier version: no character sets, and
# regex_substring on the byte-wise entry point.
sed -e 's/ CHARACTER SET \(UTF8\|ASCII\|WIN1252\)//g' -e "s/'\\(regex_substring\\|format_float_locale\\|format_time\\)_utf8'/'\\1'/" \
  "$legacy_sql" > "$scratch/earlier.sql"
earlier_database() {
  local db="$scratch/$1.fdb"
  echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
  isql-fb -q -user SYSDBA -i "${2:-$scratch/earlier.sql}" "$db"
  echo "$db"
}
# Every declaration of the database, argument by argument.
declarations() {
  echo "select f.rdb\$function_name, f.rdb\$legacy_flag, f.rdb\$module_name, f.rdb\$entrypoint,
      a.rdb\$argument_position, a.rdb\$mechanism, a.rdb\$field_type, a.rdb\$field_length,
      a.rdb\$character_set_id
    from rdb\$functions f join rdb\$function_arguments a on a.rdb\$function_name = f.rdb\$function_name
    where f.rdb\$system_flag = 0 order by 1, 5;" | sql "$1"
}
legacy_count() {
  echo "select count(*) from rdb\$functions where rdb\$system_flag = 0 and rdb\$legacy_flag = 1
      and trim(rdb\$module_name) = 'Tessarin';" | sql "$1" | awk '$1 ~ /^[0-9]+$/ {print $1}'
}
probe="select regex_substring('Größe', 'Gr.', '-'), format_angle(1) from rdb\$database;"

# 1. Earlier declarations take the current ones.
db="$(earlier_database earlier)"
grep -qF "Malformed string" <<<"$(echo "$probe" | sql "$db" 2>&1 || true)" \
  || fail "the earlier byte-wise regex_substring did not fail in a UTF8 database"
isql-fb -q -user SYSDBA -i "$redeclare" "$db" || fail "the redeclaration failed"
[ "$(legacy_count "$db")" = "$declared" ] || fail "after the redeclaration $(legacy_count "$db") of $declared legacy functions"
answer="$(echo "$probe" | sql "$db" 2>&1)"
grep -qF "Grö" <<<"$answer" && grep -qF "57°17'44.8062\"" <<<"$answer" \
  || fail "after the redeclaration: $answer"
current="$(declarations "$db")"
reference="$(earlier_database reference "$legacy_sql")"
[ "$current" = "$(declarations "$reference")" ] || fail "the declarations are not those of tessarin.sql:
$(diff <(declarations "$reference") <(echo "$current"))"

# 2. A second run succeeds and changes nothing.
isql-fb -q -user SYSDBA -i "$redeclare" "$db" || fail "the second run failed"
[ "$(declarations "$db")" = "$current" ] || fail "the second run changed the declarations"

# 3. A database that declares only the first functions gets all.
awk '{print} /MODULE_NAME/ && ++declarations == 3 {exit}' "$scratch/earlier.sql" > "$scratch/some.sql"
[ "$(grep -c "DECLARE EXTERNAL FUNCTION" "$scratch/some.sql")" = 3 ] || fail "could not prepare a partial script"
db="$(earlier_database some "$scratch/some.sql")"
[ "$(legacy_count "$db")" -lt "$declared" ] || fail "the partial script declared everything"
isql-fb -q -user SYSDBA -i "$redeclare" "$db" || fail "the redeclaration of some functions failed"
[ "$(declarations "$db")" = "$current" ] || fail "after declaring some functions, not those of tessarin.sql"

# 4. A function in use: refused, and nothing changes.
db="$(earlier_database in_use)"
echo "create view v_canting (c) as select format_canting(0.025) from rdb\$database; commit;" | sql "$db"
before="$(declarations "$db")"
if output="$(isql-fb -q -user SYSDBA -i "$redeclare" "$db" 2>&1)"; then
  fail "the redeclaration of a function in use reported success"
fi
grep -qF "Function FORMAT_CANTING" <<<"$output" || fail "the failure does not name the function: $output"
[ "$(declarations "$db")" = "$before" ] || fail "a failed redeclaration changed declarations:
$(diff <(echo "$before") <(declarations "$db"))"
answer="$(echo "select c from v_canting;" | sql "$db")"
grep -qF "1/40" <<<"$answer" || fail "the view no longer works: $answer"

echo "PASS: earlier declarations redeclared, second run, some functions, a function in use left alone"
