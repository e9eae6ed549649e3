#!/usr/bin/env bash
# Long reliability campaign for Velmora: the two libFuzzer harnesses
# (fuzz_parameter_file, fuzz_parameter_sync) and the kill test with many
# more kills than the test run makes.
#
#   scripts/fuzz-velmora-campaign.sh [SECONDS] [KILLS] [FUZZ_BUILD_DIR] [RELEASE_BUILD_DIR]
#
# SECONDS per harness (default 1800), KILLS for the kill test (default
# 1000), FUZZ_BUILD_DIR (default build/fuzz, configured with clang and
# -DBUILD_FUZZERS=ON when missing), RELEASE_BUILD_DIR (default
# build/release, built when missing). Each harness starts from its committed
# seeds (Velmora/fuzz/corpus/<harness>/) and keeps what it learns in
# FUZZ_BUILD_DIR/velmora-campaign/<harness>/, which later campaigns reuse;
# crashing inputs land in FUZZ_BUILD_DIR/velmora-campaign/artifacts/. The
# script prints the executions per harness and the kill test's figures, and
# exits non-zero if anything failed.
set -euo pipefail

seconds=${1:-1800}
kills=${2:-1000}
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_build=${3:-$root/build/fuzz}
release_build=${4:-$root/build/release}

if [ ! -d "$fuzz_build" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_FUZZERS=ON >/dev/null
fi
cmake --build "$fuzz_build" -j2 --target fuzz_parameter_file fuzz_parameter_sync
if [ ! -d "$release_build" ]; then
  cmake -S "$root" -B "$release_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$release_build" -j2 --target velmora_tests

work=$fuzz_build/velmora-campaign
mkdir -p "$work/artifacts"
status=0
printf '%-24s %14s %8s  %s\n' harness executions corpus result
for name in fuzz_parameter_file fuzz_parameter_sync; do
  mkdir -p "$work/$name"
  log=$work/$name.log
  if ! UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} \
    "$fuzz_build/Velmora/fuzz/$name" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$name-" \
    "$work/$name" "$root/Velmora/fuzz/corpus/$name" >"$log" 2>&1; then
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  size=$(find "$work/$name" -type f | wc -l)
  if grep -qE '^(==[0-9]+==ERROR|SUMMARY: )' "$log"; then
    result="FAILED (see $log)"
    status=1
  else
    result=ok
  fi
  printf '%-24s %14s %8s  %s\n' "$name" "${runs:-?}" "$size" "$result"
done

echo "kill test, $kills kills:"
output=$(VELMORA_KILL_TEST_KILLS=$kills "$release_build/Velmora/tests/velmora_tests" \
  --gtest_filter='KilledRun.*' 2>&1) || status=1
grep -E 'kills over|OK \]|FAILED|Failure|seed' <<<"$output" || true
exit "$status"
