#!/usr/bin/env bash
# The table "Which locale" of docs/tessarin-install.md: what
# format_float_locale('1234567.891', 2) and the two strings_are_equal
# calls of it answer under each server locale (LC_ALL of the process that
# embeds the engine, isql-fb here, with a private root), through the
# shipped UDR declarations, to a UTF8 client and to WIN1252 and WIN1251
# clients: under the locales that group with U+202F the single-byte
# clients get "Cannot transliterate character between character sets",
# under every other locale the same answer as the UTF8 client, in their
# code page.
# Usage: locale_separators_test.sh SOURCE_DIR LEGACY_MODULE_DIR UDR_MODULE_DIR UDR_SQL
set -euo pipefail
source_dir="$1" legacy_dir="$2" udr_dir="$3" udr_sql="$4"
. "$source_dir/scripts/lib/embedded-firebird.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
embedded_firebird_root "$scratch" "$legacy_dir" "$udr_dir"
fail() { echo "FAIL: $*" >&2; exit 1; }

db="$scratch/locales.fdb"
echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
isql-fb -q -user SYSDBA -i "$udr_sql" "$db" >/dev/null
printf '%s\n' "set list on;" \
  "select strings_are_equal('äöü', 'ÄÖÜ') as latin, strings_are_equal('привет', 'ПРИВЕТ') as cyrillic," \
  "  '[' || format_float_locale('1234567.891', 2) || ']' as number from rdb\$database;" \
  > "$scratch/query-utf8.sql"
printf '%s\n' "set list on;" \
  "select '[' || format_float_locale('1234567.891', 2) || ']' as number from rdb\$database;" \
  > "$scratch/query-single-byte.sql"

# locale | the two truths | the number in UTF-8 | the single-byte clients
nbsp=$'\u00a0' nnbsp=$'\u202f'
while IFS='|' read -r locale truths number single_byte; do
  [ -n "$locale" ] || continue
  locale -a | grep -qix "$(sed 's/-//g; s/UTF8/utf8/' <<<"$locale")" \
    || fail "the locale $locale is not generated (scripts/setup.sh generates it)"
  answer="$(LC_ALL="$locale" isql-fb -q -user SYSDBA -ch UTF8 -i "$scratch/query-utf8.sql" "$db" 2>&1)"
  got="$(awk '$1 == "LATIN" || $1 == "CYRILLIC" {printf "%s ", $2}' <<<"$answer")"
  [ "$got" = "$truths " ] || fail "$locale: strings_are_equal answers $got, not $truths:
$answer"
  grep -qF "[$number]" <<<"$answer" || fail "$locale: not [$number] in
$answer"
  for charset in WIN1252 WIN1251; do
    answer="$(LC_ALL="$locale" isql-fb -q -user SYSDBA -ch "$charset" -i "$scratch/query-single-byte.sql" "$db" 2>&1 \
      | iconv -f "${charset/WIN/CP}" -t UTF-8 || true)"
    if [ "$single_byte" = fails ]; then
      grep -qF "Cannot transliterate character between character sets" <<<"$answer" \
        || fail "$locale, $charset client: no transliteration error in
$answer"
    else
      grep -qF "[$number]" <<<"$answer" || fail "$locale, $charset client: not [$number] in
$answer"
    fi
  done
done <<TABLE
C|0 0|1234567.89|works
C.UTF-8|1 1|1234567.89|works
en_US.UTF-8|1 1|1,234,567.89|works
de_DE.UTF-8|1 1|1.234.567,89|works
de_DE.ISO-8859-1|1 1|1.234.567,89|works
ru_RU.ISO-8859-5|1 1|1${nbsp}234${nbsp}567,89|works
ru_RU.UTF-8|1 1|1${nnbsp}234${nnbsp}567,89|fails
fr_FR.UTF-8|1 1|1${nnbsp}234${nnbsp}567,89|fails
TABLE

echo "PASS: each locale's separators and case rules, and which single-byte clients can take them"
