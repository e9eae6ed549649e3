#!/bin/sh
# Test programs with embedded engines started side by side in one Wine
# prefix, as two test runs on one machine start them: two processes of
# each engine, all at once, and every one passes (engine_host.h: each
# waits for its turn instead of taking the other engines' shared memory).
#
#   engine_processes_side_by_side_test.sh WINE_RUN PROGRAM KIT_DIR...
set -u
wine_run="$1" program="$2"
shift 2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
n=0
for kit in "$@"; do
  for copy in 1 2; do
    n=$((n + 1))
    WINEPATH="Z:$kit" LC_ALL=C sh "$wine_run" --test-program "$program" --gtest_brief=1 \
      >"$scratch/$n.log" 2>&1 &
    echo "$! $kit" >"$scratch/$n.pid"
  done
done
failed=0
for i in $(seq "$n"); do
  read -r pid kit <"$scratch/$i.pid"
  if ! wait "$pid"; then
    echo "FAIL: process $i on $kit:" >&2
    cat "$scratch/$i.log" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "PASS: $n engine processes side by side on $*"
exit "$failed"
