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
# FUZZ_BUILD_DIR/campaign/<harness>/ (scripts/fuzz-campaign.sh runs them),
# which later campaigns reuse; crashing inputs land in
# FUZZ_BUILD_DIR/campaign/artifacts/. The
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

status=0
FUZZ_OPTIONS="-max_len=65536 ${FUZZ_OPTIONS:-}" \
  bash "$root/scripts/fuzz-campaign.sh" "$seconds" "$fuzz_build" 1 'fuzz_parameter_*' || status=1

echo "kill test, $kills kills:"
output=$(VELMORA_KILL_TEST_KILLS=$kills "$release_build/Velmora/tests/velmora_tests" \
  --gtest_filter='KilledRun.*' 2>&1) || status=1
grep -E 'kills over|OK \]|FAILED|Failure|seed' <<<"$output" || true
exit "$status"
