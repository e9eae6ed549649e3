#!/usr/bin/env bash
# The shipped tessarin_uninstall.sql (made by the build) run by isql-fb, in
# the engine embedded in isql-fb with a private root, over the
# declarations of the legacy module (tessarin.sql), of the UDR module
# (tessarin_udr.sql) and of a database moved between them
# (tessarin_migrate_to_udr.sql):
#   1. while objects call the functions (migration_dependents.sql: views,
#      procedures, a trigger, computed columns, check constraints,
#      expression indexes): the script exits non-zero, lists the objects
#      with their kind, and every declaration is byte for byte what it
#      was, the objects answering as before;
#   2. without dependents, every declared function is dropped, with its
#      grants, and the others of the database are left alone;
#   3. a second run succeeds and says there is nothing to drop.
# Usage: uninstall_test.sh SOURCE_DIR LEGACY_MODULE_DIR UDR_MODULE_DIR
#            LEGACY_SQL UDR_SQL MIGRATION_SQL UNINSTALL_SQL DECLARED_FUNCTIONS
set -euo pipefail
source_dir="$1" legacy_dir="$2" udr_dir="$3"
declare -A script=([legacy]="$4" [udr]="$5" [migration]="$6")
uninstall="$7" declared_functions="$8"
declared="$(grep -c . "$declared_functions")"
# The declared names as the server stores them, NAME|NAME...
declared_names="$(awk '{ print toupper($1) }' "$declared_functions" | paste -sd'|')"
. "$source_dir/scripts/lib/embedded-firebird.sh"
[ -f "$uninstall" ] || { echo "FAIL: no $uninstall" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$legacy_dir" "$udr_dir"
tests_dir="$(cd "$(dirname "$0")" && pwd)"

fail() { echo "FAIL: $*" >&2; exit 1; }
sql() { isql-fb -q -user SYSDBA "$1"; }

echo readable > "$scratch/readable.txt"
sed "s|@READABLE_FILE@|$scratch/readable.txt|g" "$tests_dir/migration_dependents.sql" \
  > "$scratch/dependents.sql"
# A database declared by the scripts named, in order, holding a function
# of its own that the script must leave alone.
database() {
  local db="$scratch/$1.fdb"; shift
  echo "create database '$db' default character set none;
    set term ^; create function own_answer returns integer as begin return 42; end^ set term ;^
    commit;" | isql-fb -q -user SYSDBA
  for step in "$@"; do
    isql-fb -q -user SYSDBA -i "${script[$step]}" "$db" >/dev/null || fail "$db: ${script[$step]} failed"
  done
  echo "$db"
}
declarations() {
  echo "select f.rdb\$function_name, f.rdb\$legacy_flag, f.rdb\$module_name, f.rdb\$entrypoint,
      a.rdb\$argument_position, a.rdb\$field_type, a.rdb\$field_length, a.rdb\$character_set_id
    from rdb\$functions f join rdb\$function_arguments a on a.rdb\$function_name = f.rdb\$function_name
    where f.rdb\$system_flag = 0 order by 1, 5;" | sql "$1"
}
count() { echo "$1" | sql "$2" | awk 'NF == 1 && $1 ~ /^[0-9]+$/ {print $1}'; }
function_count() { count "select count(*) from rdb\$functions where rdb\$system_flag = 0;" "$1"; }

for steps in legacy udr legacy,migration; do
  IFS=, read -r -a list <<<"$steps"
  # 1. Objects call the functions: refused, listed, nothing dropped.  The
  # dependents use the truth values as INTEGERs, as the legacy answers
  # give them; over tessarin_udr.sql a view of its own depends instead.
  db="$(database "in_use_${steps/,/_}" "${list[@]}")"
  if [ "$steps" = udr ]; then
    echo "create view v_udr (a, v) as select format_angle(1), file_validate('$scratch/readable.txt')
      from rdb\$database; commit;" | sql "$db"
    expected=('FORMAT_ANGLE +VIEW +V_UDR.A' 'FILE_VALIDATE +VIEW +V_UDR.V')
  else
    isql-fb -q -user SYSDBA -b -i "$scratch/dependents.sql" "$db" >/dev/null \
      || fail "$steps: the dependent objects could not be made"
    expected=('FORMAT_CANTING +VIEW +V_TEXTS.FCANT' 'PERCENT_CHANGE +PROCEDURE +P_NUMBERS'
      'PERCENT_CHANGE +COMPUTED COLUMN +ARGS.C_CHANGE' 'STRINGS_ARE_EQUAL +CHECK CONSTRAINT +CK_EQUAL'
      'FILE_VALIDATE +INDEX +IX_ARGS_VALID' 'PERCENT_DIFFERENCE +TRIGGER +LOGGED_BI')
  fi
  before="$(declarations "$db")"
  probe="$( { sql "$db" < "$tests_dir/migration_probe.sql" 2>&1 || true; } )"
  if output="$(isql-fb -q -user SYSDBA -i "$uninstall" "$db" 2>&1)"; then
    fail "$steps: the uninstall with dependents reported success:
$output"
  fi
  for line in "${expected[@]}"; do
    grep -qE "^$line( |$)" <<<"$output" || fail "$steps: the refusal does not list $line:
$output"
  done
  [ "$(declarations "$db")" = "$before" ] || fail "$steps: the refused uninstall changed declarations"
  [ "$steps" = udr ] || [ "$( { sql "$db" < "$tests_dir/migration_probe.sql" 2>&1 || true; } )" = "$probe" ] \
    || fail "$steps: the objects answer otherwise after the refused uninstall"

  # 2. No dependents: every declared function is dropped, with its grants.
  db="$(database "free_${steps/,/_}" "${list[@]}")"
  echo "grant execute on function format_canting to user app_user; commit;" | sql "$db"
  output="$(isql-fb -q -user SYSDBA -i "$uninstall" "$db" 2>&1)" || fail "$steps: the uninstall failed:
$output"
  [ "$(grep -cE "^($declared_names) *\$" <<<"$output")" = "$declared" ] \
    || fail "$steps: the uninstall does not list the $declared functions it drops:
$output"
  [ "$(function_count "$db")" = 1 ] || fail "$steps: after the uninstall $(function_count "$db") functions are left, not own_answer alone"
  grep -qF 42 <<<"$(echo "select own_answer() from rdb\$database;" | sql "$db")" \
    || fail "$steps: the database's own function no longer answers"
  [ "$(count "select count(*) from rdb\$user_privileges where rdb\$relation_name = 'FORMAT_CANTING';" "$db")" = 0 ] \
    || fail "$steps: the grant of a dropped function is left"

  # 3. A second run: nothing to drop.
  output="$(isql-fb -q -user SYSDBA -i "$uninstall" "$db" 2>&1)" || fail "$steps: the second run failed:
$output"
  grep -qF "Nothing to drop" <<<"$output" || fail "$steps: the second run does not say there is nothing to drop:
$output"
done

echo "PASS: refused with the dependents listed over every module's declarations, all dropped without, nothing to drop after"
