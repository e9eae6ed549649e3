#!/usr/bin/env bash
# Long fuzz campaign over every libFuzzer harness (fuzz_* executables) in a
# build folder made with -DBUILD_FUZZERS=ON.
#
#   scripts/fuzz-campaign.sh [SECONDS] [BUILD_DIR] [JOBS] [NAME_PATTERN]
#
# SECONDS per harness (default 600), BUILD_DIR (default build/fuzz; built
# first when missing), JOBS harnesses at a time (default 1), NAME_PATTERN
# the harnesses to run (default fuzz_*).  FUZZ_OPTIONS adds libFuzzer
# options to every run (for example -max_len=65536).  Each harness
# starts from its committed seeds (<module>/fuzz/corpus/<name>/ anywhere in
# the repository) and keeps what it learns in BUILD_DIR/campaign/<name>/,
# which later campaigns reuse; the committed corpus is never written.
# Crashing inputs land in BUILD_DIR/campaign/artifacts/.  The script prints
# the executions per harness and exits non-zero if any harness failed.
set -euo pipefail

seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build/fuzz}
jobs=${3:-1}
pattern=${4:-fuzz_*}

if [ ! -d "$build" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_FUZZERS=ON
  cmake --build "$build" -j2
fi

work=$build/campaign
mkdir -p "$work/artifacts"
# shellcheck disable=SC2206
extra_options=(${FUZZ_OPTIONS:-})
mapfile -t harnesses < <(find "$build" -type f -name "$pattern" -perm -u+x | sort)
if [ "${#harnesses[@]}" -eq 0 ]; then
  echo "no fuzz_* harness under $build" >&2
  exit 1
fi

run_one() {
  local harness=$1 name seeds
  name=$(basename "$harness")
  mkdir -p "$work/$name"
  seeds=$(find "$root" -path "$root/build*" -prune -o -type d -path "*/fuzz/corpus/$name" -print | head -n1)
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} \
    "$harness" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 "${extra_options[@]}" -artifact_prefix="$work/artifacts/$name-" \
    "$work/$name" ${seeds:+"$seeds"} >"$work/$name.log" 2>&1
}

status=0
running=0
for harness in "${harnesses[@]}"; do
  run_one "$harness" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

printf '%-28s %14s %8s  %s\n' harness executions corpus result
for harness in "${harnesses[@]}"; do
  name=$(basename "$harness")
  log=$work/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  size=$(find "$work/$name" -type f | wc -l)
  if grep -qE '^(==[0-9]+==ERROR|SUMMARY: |check failed)' "$log"; then
    result="FAILED (see $log)"
    status=1
  else
    result=ok
  fi
  printf '%-28s %14s %8s  %s\n' "$name" "${runs:-?}" "$size" "$result"
done
exit "$status"
