#!/usr/bin/env bash
# The way docs/tessarin-install.md gives the server its locale where
# Debian's init script starts it (no systemd): the hook that its step 5
# writes into /lib/lsb/init-functions.d, which every init script sourcing
# /lib/lsb/init-functions reads, exports LC_ALL for the Firebird 3.0
# script alone.  Tested on a copy of the machine's /etc/init.d/firebird3.0
# and /lib/lsb/init-functions in a scratch folder (their paths, the
# server's run folder and user rewritten to the scratch folder and this
# user), whose guardian is a stand-in: it asks the engine embedded in
# isql-fb (private root) what strings_are_equal('äöü', 'ÄÖÜ') and
# format_float_locale('1234567.891', 2) answer in the environment the init
# script gives it, and exits.  The script is run with an empty environment
# as init and `service` run it, by its name in /etc/init.d (restart, as
# service and invoke-rc.d run it) and by a boot link S01firebird3.0
# (start, as /etc/init.d/rc runs it):
#   1. without the hook, the classic answers: 0 and 1234567.89;
#   2. with the hook written by that step's command, the German ones: 1
#      and 1.234.567,89, for both ways of starting.
# Nothing of the machine's Firebird, its service or /lib/lsb is changed,
# and no process is left running.
# Usage: init_script_locale_test.sh SOURCE_DIR LEGACY_MODULE_DIR UDR_MODULE_DIR UDR_SQL
set -euo pipefail
source_dir="$1" legacy_dir="$2" udr_dir="$3" udr_sql="$4"
. "$source_dir/scripts/lib/embedded-firebird.sh"
init_script=/etc/init.d/firebird3.0 lsb_functions=/lib/lsb/init-functions
for file in "$init_script" "$lsb_functions" /usr/share/firebird3.0-common/functions.sh; do
  [ -f "$file" ] || { echo "FAIL: no $file" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$legacy_dir" "$udr_dir"
fail() { echo "FAIL: $*" >&2; exit 1; }

db="$scratch/locale.fdb"
echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
isql-fb -q -user SYSDBA -i "$udr_sql" "$db"
printf '%s\n' "set list on;" \
  "select strings_are_equal('äöü', 'ÄÖÜ') as equal, format_float_locale('1234567.891', 2) as number from rdb\$database;" \
  > "$scratch/query.sql"

# The copies: the init script, the LSB functions with their hook folder,
# Firebird's functions.sh with its run folder, and the stand-in guardian.
mkdir -p "$scratch/etc/init.d" "$scratch/etc/rc2.d" "$scratch/lsb/init-functions.d" \
  "$scratch/sbin" "$scratch/share"
sed "s|/lib/lsb/init-functions.d|$scratch/lsb/init-functions.d|g" "$lsb_functions" \
  > "$scratch/lsb/init-functions"
sed "s|^RUN=.*|RUN=\"$scratch/run\"|" /usr/share/firebird3.0-common/functions.sh \
  > "$scratch/share/functions.sh"
sed -e "s|/lib/lsb/init-functions|$scratch/lsb/init-functions|" \
    -e "s|^FUNCTIONS=.*|FUNCTIONS=\"$scratch/share/functions.sh\"|" \
    -e "s|^FBRunUser=.*|FBRunUser=$(id -un)|" \
    -e "s|^FBGUARD=.*|FBGUARD=$scratch/sbin/fbguard|" \
    -e "s|^FBSERVER=.*|FBSERVER=$scratch/sbin/firebird|" \
    "$init_script" > "$scratch/etc/init.d/firebird3.0"
for expected in "$scratch/lsb/init-functions" "$scratch/share/functions.sh" \
    "FBGUARD=$scratch/sbin/fbguard" "FBSERVER=$scratch/sbin/firebird"; do
  grep -qF "$expected" "$scratch/etc/init.d/firebird3.0" \
    || fail "the copy of $init_script does not use $expected"
done
grep -qF "$scratch/run" "$scratch/share/functions.sh" || fail "the copy of functions.sh keeps its run folder"
chmod +x "$scratch/etc/init.d/firebird3.0"
ln -s ../init.d/firebird3.0 "$scratch/etc/rc2.d/S01firebird3.0"
cat > "$scratch/sbin/fbguard" <<GUARD
#!/bin/sh
# Started by the init script as its guardian: answers and exits.
FIREBIRD="$FIREBIRD" FIREBIRD_LOCK="$FIREBIRD_LOCK" FIREBIRD_TMP="$FIREBIRD_TMP" \\
  isql-fb -q -user SYSDBA -ch UTF8 -i "$scratch/query.sql" "$db" > "$scratch/answers" 2>&1
GUARD
printf '#!/bin/sh\nexit 1\n' > "$scratch/sbin/firebird"
chmod +x "$scratch/sbin/fbguard" "$scratch/sbin/firebird"

# Runs the init script as init and service do (an empty environment but
# PATH) and prints what the stand-in was answered.
start_as() {
  rm -f "$scratch/answers"
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@" > "$scratch/init.log" 2>&1 \
    || fail "$* failed: $(cat "$scratch/init.log")"
  [ -f "$scratch/answers" ] || fail "$* did not start the guardian: $(cat "$scratch/init.log")"
  tr -s ' ' < "$scratch/answers"
}
expect() {
  local answers="$1" equal="$2" number="$3" how="$4"
  grep -qx "EQUAL $equal" <<<"$answers" && grep -qx "NUMBER $number" <<<"$answers" \
    || fail "$how: expected $equal and $number, got:
$answers"
}

# 1. No locale: the classic answers.
expect "$(start_as "$scratch/etc/init.d/firebird3.0" restart)" 0 1234567.89 "restart without the hook"

# 2. The hook of docs/tessarin-install.md, written as that file writes it.
install_doc="$source_dir/docs/tessarin-install.md"
hook_command="$(grep -F '/lib/lsb/init-functions.d/' "$install_doc" | grep -F 'tee' | head -n 1)"
[ -n "$hook_command" ] || fail "$install_doc writes no hook into /lib/lsb/init-functions.d"
hook_command="${hook_command//sudo /}"
hook_command="${hook_command//\/lib\/lsb\/init-functions.d\//$scratch/lsb/init-functions.d/}"
bash -c "$hook_command" > /dev/null || fail "the hook command of $install_doc failed: $hook_command"
[ -n "$(run-parts --lsbsysinit --list "$scratch/lsb/init-functions.d")" ] \
  || fail "run-parts does not list the hook: $(ls "$scratch/lsb/init-functions.d")"
expect "$(start_as "$scratch/etc/init.d/firebird3.0" restart)" 1 1.234.567,89 "restart with the hook"
expect "$(start_as "$scratch/etc/rc2.d/S01firebird3.0" start)" 1 1.234.567,89 "boot with the hook"
expect "$(start_as "$scratch/etc/init.d/firebird3.0" start)" 1 1.234.567,89 "start with the hook"

echo "PASS: the init script gives the server the hook's locale at restart and boot"
