#!/bin/sh
# wine-run.sh --test-program against a stand-in for wine that plays each
# case's starts: a test program that fails before writing anything is
# started once more; one that wrote anything keeps its verdict.
set -u
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# The stand-in: start N (counted in $scratch/starts) behaves as the N-th
# word of $PLAY says: "silent:S" ends with status S and no output,
# "loud:S" writes a line and ends with status S.
cat >"$scratch/bin/wine" <<'STANDIN'
#!/bin/sh
n=$(( $(cat "$STARTS" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$STARTS"
step=$(echo "$PLAY" | cut -d' ' -f"$n")
case "$step" in
  silent:*) exit "${step#silent:}" ;;
  loud:*) echo "[==========] Running 1 test"; exit "${step#loud:}" ;;
esac
exit 99
STANDIN
chmod +x "$scratch/bin/wine"

failures=0
# PLAY  STATUS  STARTS  NOTICE(yes/no)
while read -r play status starts notice; do
  play=$(echo "$play" | tr ',' ' ')
  rm -f "$scratch/starts"
  PATH="$scratch/bin:$PATH" WINEPREFIX="$scratch/prefix" STARTS="$scratch/starts" PLAY="$play" \
    sh "$here/wine-run.sh" --test-program fake.exe --gtest_filter=x \
    >"$scratch/out" 2>"$scratch/err"
  got_status=$?
  got_starts=$(cat "$scratch/starts")
  if grep -q 'starting it once more' "$scratch/err"; then got_notice=yes; else got_notice=no; fi
  if [ "$got_status $got_starts $got_notice" != "$status $starts $notice" ]; then
    echo "FAIL: play '$play': status $got_status, starts $got_starts, notice $got_notice;" \
      "expected $status $starts $notice"
    failures=$((failures + 1))
  fi
done <<'CASES'
silent:0       0 1 no
loud:0         0 1 no
loud:1         1 1 no
loud:3         3 1 no
silent:1,loud:0 0 2 yes
silent:1,loud:1 1 2 yes
silent:5,silent:6 6 2 yes
CASES

# The output of a program passes through as it wrote it.
rm -f "$scratch/starts"
out=$(PATH="$scratch/bin:$PATH" WINEPREFIX="$scratch/prefix" STARTS="$scratch/starts" PLAY="loud:0" \
  sh "$here/wine-run.sh" --test-program fake.exe)
if [ "$out" != "[==========] Running 1 test" ]; then
  echo "FAIL: the output read '$out'"
  failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "wine-run.sh: every case as expected"
exit "$failures"
