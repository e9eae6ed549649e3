#!/usr/bin/env bash
# The Debian packages as a user gets them: built by CPack from the build
# tree, unpacked with dpkg-deb into a scratch folder (nothing is
# installed), and checked:
#   1. each package holds exactly the expected files, no configuration
#      file and no maintainer script (nothing edits the server's setup);
#   2. its dependencies name the libraries the binaries load;
#   3. lintian reports no error and no warning (when lintian is there);
#   4. the embedded-engine SQL tests of both modules, and the install
#      steps against a private server, pass against the unpacked modules
#      and scripts (the build tree's are not reachable: the private engine
#      and server allow modules from the unpacked folders only), and so
#      do the packaged migration and uninstall scripts;
#   5. the unpacked Velmora runs on a copy of the sample folder.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR ENGINE_TEST...
set -euo pipefail
build_dir="$1" source_dir="$2"
shift 2
engine_tests=("$@")

fail() { echo "FAIL: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
tessarin_deb=("$scratch"/out/tessarin_*.deb)
velmora_deb=("$scratch"/out/velmora_*.deb)
[ -f "${tessarin_deb[0]}" ] && [ -f "${velmora_deb[0]}" ] || fail "cpack made: $(ls "$scratch/out")"

multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
firebird="usr/lib/$multiarch/firebird/3.0"

# 1. Files, configuration files and maintainer scripts.
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort; }
expect_files() {
  local deb="$1" expected="$2" actual
  actual="$(files "$deb")"
  [ "$actual" = "$(sort <<<"$expected")" ] || fail "$(basename "$deb") holds:
$actual
expected:
$expected"
  dpkg-deb -e "$deb" "$scratch/control-$(basename "$deb")"
  local extra
  extra="$(ls "$scratch/control-$(basename "$deb")" | grep -vx -e control -e md5sums || true)"
  [ -z "$extra" ] || fail "$(basename "$deb") has control files beyond control and md5sums: $extra"
}
expect_files "${tessarin_deb[0]}" "$firebird/UDF/libTessarin.so
$firebird/plugins/udr/libTessarinUdr.so
usr/share/tessarin/tessarin.sql
usr/share/tessarin/tessarin_redeclare_legacy.sql
usr/share/tessarin/tessarin_udr.sql
usr/share/tessarin/tessarin_migrate_to_udr.sql
usr/share/tessarin/tessarin_uninstall.sql
usr/share/doc/tessarin/copyright
usr/share/doc/tessarin/changelog.gz"
expect_files "${velmora_deb[0]}" "usr/bin/Velmora
usr/share/man/man1/Velmora.1.gz
usr/share/doc/velmora/copyright
usr/share/doc/velmora/changelog.gz"

# 2. Dependencies.
expect_depends() {
  local deb="$1" depends package
  shift
  depends="$(dpkg-deb -f "$deb" Depends)"
  for package in "$@"; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "$(basename "$deb") does not depend on $package: $depends"
  done
}
expect_depends "${tessarin_deb[0]}" libc6 'libstdc\+\+6' libfbclient2 libib-util libpcre2-8-0
expect_depends "${velmora_deb[0]}" libc6 'libstdc\+\+6' 'libwxbase3\.2-[0-9]+'
grep -Fq 'libexpat1 (>= 2.5.0-1+deb12u2)' <<<"$(dpkg-deb -f "${velmora_deb[0]}" Depends)" ||
  fail "velmora does not require the fixed libexpat1: $(dpkg-deb -f "${velmora_deb[0]}" Depends)"

# 3. Lintian: no errors, no warnings.
if command -v lintian >/dev/null; then
  report="$(lintian --no-tag-display-limit "${tessarin_deb[0]}" "${velmora_deb[0]}" 2>&1 \
    | grep -v 'running with root privileges' || true)"
  if grep -Eq '^[EW]: ' <<<"$report"; then fail "lintian:
$report"; fi
else
  echo "lintian is not installed: not run"
fi

# 4. The SQL tests against the unpacked files.
dpkg-deb -x "${tessarin_deb[0]}" "$scratch/root"
export TESSARIN_TEST_LIBRARY_DIR="$scratch/root/$firebird/UDF"
export TESSARIN_TEST_UDR_LIBRARY_DIR="$scratch/root/$firebird/plugins/udr"
export TESSARIN_TEST_SQL_DIR="$scratch/root/usr/share/tessarin"
for test in "${engine_tests[@]}"; do
  "$test" --gtest_brief=1 >"$scratch/test.log" 2>&1 \
    || { cat "$scratch/test.log" >&2; fail "$(basename "$test") against the unpacked package"; }
done
# The migration script of the package runs as shipped.
. "$source_dir/scripts/lib/embedded-firebird.sh"
embedded_firebird_root "$scratch/migration" "$TESSARIN_TEST_LIBRARY_DIR" "$TESSARIN_TEST_UDR_LIBRARY_DIR"
db="$scratch/migration/legacy.fdb"
echo "create database '$db' default character set utf8;" | isql-fb -q -user SYSDBA
isql-fb -q -user SYSDBA -i "$TESSARIN_TEST_SQL_DIR/tessarin.sql" "$db"
isql-fb -q -user SYSDBA -i "$TESSARIN_TEST_SQL_DIR/tessarin_migrate_to_udr.sql" "$db" \
  || fail "the packaged migration script failed"
answer="$(echo "select regex_substring('Gr""$(printf '\303\266\303\237')""e', 'Gr.', '-') from rdb\$database;" \
  | isql-fb -q -user SYSDBA -ch UTF8 "$db")"
grep -qF "Gr$(printf '\303\266')" <<<"$answer" || fail "after the migration: $answer"
# The packaged uninstall script drops them all.
isql-fb -q -user SYSDBA -i "$TESSARIN_TEST_SQL_DIR/tessarin_uninstall.sql" "$db" >/dev/null \
  || fail "the packaged uninstall script failed"
left="$(echo "select count(*) from rdb\$functions where rdb\$system_flag = 0;" \
  | isql-fb -q -user SYSDBA "$db" | awk '$1 ~ /^[0-9]+$/ {print $1}')"
[ "$left" = 0 ] || fail "after the packaged uninstall script $left functions are left"

# 5. Velmora from the package.
dpkg-deb -x "${velmora_deb[0]}" "$scratch/velmora"
cp -r "$source_dir/Velmora/sample" "$scratch/sample"
(cd "$scratch" && "$scratch/velmora/usr/bin/Velmora" "$scratch/sample" >/dev/null) \
  || fail "the packaged Velmora failed"
tail -n 1 "$scratch/settings_sync.log" | grep -q '^DONE' || fail "the packaged Velmora's log does not end in DONE"

echo "PASS: packages $(basename "${tessarin_deb[0]}") and $(basename "${velmora_deb[0]}")"
