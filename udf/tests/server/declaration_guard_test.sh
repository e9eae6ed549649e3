#!/usr/bin/env bash
# The shipped declaration scripts (made by the build) run by isql-fb over
# the declarations of the other module, in the engine embedded in isql-fb
# with a private root:
#   1. tessarin_udr.sql over the legacy declarations, and over those of the
#      migration script, and tessarin.sql over the UDR declarations: each
#      exits non-zero, names the script to run instead, and leaves every
#      declaration byte for byte as it was, with a view that calls
#      file_validate as an INTEGER still answering;
#   2. the script it names then does the job: the migration over the
#      legacy declarations, the legacy re-declaration over the UDR ones;
#   3. over their own declarations and in an empty database the scripts
#      run as before: tessarin_udr.sql again succeeds, tessarin.sql again
#      reports "already exists" for each function and refuses nothing.
# Usage: declaration_guard_test.sh SOURCE_DIR LEGACY_MODULE_DIR UDR_MODULE_DIR
#            LEGACY_SQL UDR_SQL MIGRATION_SQL REDECLARE_SQL
set -euo pipefail
source_dir="$1" legacy_dir="$2" udr_dir="$3"
declare -A script=([legacy]="$4" [udr]="$5" [migration]="$6" [redeclare]="$7")
. "$source_dir/scripts/lib/embedded-firebird.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$legacy_dir" "$udr_dir"

fail() { echo "FAIL: $*" >&2; exit 1; }
sql() { isql-fb -q -user SYSDBA "$1"; }

# A database declared by the scripts named, in order, with a view that
# uses a truth value as the INTEGER of the legacy answers where asked.
database() {
  local name="$1" db="$scratch/$1.fdb" with_view="$2"; shift 2
  echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
  for step in "$@"; do
    isql-fb -q -user SYSDBA -i "${script[$step]}" "$db" >/dev/null 2>&1 \
      || fail "$name: ${script[$step]} failed"
  done
  if [ "$with_view" = view ]; then
    echo "create view v_valid (v) as select iif(file_validate('$scratch/missing') = 0, 'zero', 'other')
      from rdb\$database; commit;" | sql "$db"
  fi
  echo "$db"
}
# Every declaration of the database, argument by argument.
declarations() {
  echo "select f.rdb\$function_name, f.rdb\$legacy_flag, f.rdb\$module_name, f.rdb\$entrypoint,
      f.rdb\$engine_name, a.rdb\$argument_position, a.rdb\$mechanism, a.rdb\$field_type,
      a.rdb\$field_length, a.rdb\$character_set_id
    from rdb\$functions f join rdb\$function_arguments a on a.rdb\$function_name = f.rdb\$function_name
    where f.rdb\$system_flag = 0 order by 1, 6;" | sql "$1"
}
module_counts() {
  echo "select sum(iif(rdb\$legacy_flag = 1, 1, 0)), sum(iif(rdb\$engine_name = 'UDR', 1, 0))
    from rdb\$functions where rdb\$system_flag = 0;" | sql "$1" | awk 'NF == 2 && $1 ~ /^[0-9]+$/ {print $1, $2}'
}
declared="$(grep -c '^CREATE OR ALTER FUNCTION ' "${script[udr]}")"

# 1. and 2.: the database (its scripts, and whether a view uses the
# legacy answers), the script run over it, the script it names, and the
# declarations that script leaves (legacy and UDR counts).  The legacy
# re-declaration drops the functions, which a dependent view forbids: the
# UDR database has none.
view_answer() { [ "$2" = view ] && echo "select v from v_valid;" | sql "$1" 2>&1; true; }
while read -r name steps view refused named then after; do
  IFS=, read -r -a steps <<<"$steps"
  db="$(database "$name" "$view" "${steps[@]}")"
  before="$(declarations "$db")"
  view_before="$(view_answer "$db" "$view")"
  [ "$view" != view ] || grep -qF zero <<<"$view_before" || fail "$name: the view does not answer: $view_before"
  if output="$(isql-fb -q -user SYSDBA -i "${script[$refused]}" "$db" 2>&1)"; then
    fail "$name: ${script[$refused]} reported success:
$output"
  fi
  grep -qF "changed nothing" <<<"$output" && grep -qF "run $named" <<<"$output" \
    || fail "$name: the refusal does not name $named:
$output"
  [ "$(declarations "$db")" = "$before" ] || fail "$name: the refused script changed declarations:
$(diff <(echo "$before") <(declarations "$db"))"
  [ "$(view_answer "$db" "$view")" = "$view_before" ] \
    || fail "$name: the view answers otherwise after the refusal"
  isql-fb -q -user SYSDBA -i "${script[$then]}" "$db" >/dev/null || fail "$name: $named failed"
  [ "$(module_counts "$db")" = "$after" ] || fail "$name: after $named (legacy, UDR): $(module_counts "$db")"
done <<TABLE
legacy      legacy            view   udr    tessarin_migrate_to_udr.sql    migration 0 $declared
migrated    legacy,migration  view   udr    tessarin_migrate_to_udr.sql    migration 0 $declared
udr_module  udr               noview legacy tessarin_redeclare_legacy.sql  redeclare $declared 0
TABLE

# 3. Over their own declarations, and in an empty database.
db="$(database udr_again noview udr)"
output="$(isql-fb -q -user SYSDBA -i "${script[udr]}" "$db" 2>&1)" || fail "tessarin_udr.sql again: $output"
! grep -qF "changed nothing" <<<"$output" || fail "tessarin_udr.sql again refused: $output"
db="$(database legacy_again noview legacy)"
if output="$(isql-fb -q -user SYSDBA -i "${script[legacy]}" "$db" 2>&1)"; then
  fail "tessarin.sql again reported success"
fi
! grep -qF "changed nothing" <<<"$output" || fail "tessarin.sql again refused: $output"
[ "$(grep -c "already exists" <<<"$output")" = "$declared" ] \
  || fail "tessarin.sql again: not one \"already exists\" for each function:
$output"
for module in legacy udr; do
  db="$(database "empty_$module" noview)"
  output="$(isql-fb -q -user SYSDBA -i "${script[$module]}" "$db" 2>&1)" \
    || fail "${script[$module]} in an empty database: $output"
done
[ "$(module_counts "$scratch/empty_legacy.fdb") $(module_counts "$scratch/empty_udr.fdb")" \
  = "$declared 0 0 $declared" ] || fail "the scripts in empty databases did not declare every function"

echo "PASS: each script refuses the other module's declarations, names the script that works, changes nothing"
