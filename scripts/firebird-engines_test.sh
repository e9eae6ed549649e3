#!/usr/bin/env bash
# scripts/firebird-engines.sh refuses what it cannot trust, each time with
# a message that names the wheel, and never with a silent success:
#   1. a cached wheel whose SHA-256 differs from its pin;
#   2. a wheel that cannot be downloaded (the package index unreachable:
#      pip pointed at a closed port on this machine).
# Both run on a scratch cache; the project's own cache is not touched.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/firebird-engines.sh"
sums="$(dirname "$script")/firebird-engines.sha256"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
first_wheel="$(awk 'NF == 2 { print $2; exit }' "$sums")"
[ -n "$first_wheel" ] || fail "no pinned wheel in $sums"

# 1. A wheel that is not the pinned one.
mkdir -p "$scratch/tampered/wheels"
echo "not the release" > "$scratch/tampered/wheels/$first_wheel"
if bash "$script" "$scratch/tampered" >"$scratch/out" 2>&1; then
  fail "a wheel with another checksum was taken"
fi
grep -q "refusing $first_wheel: its SHA-256 is" "$scratch/out" \
  || fail "the refusal does not name the wheel: $(cat "$scratch/out")"
[ "$(ls "$scratch/tampered")" = wheels ] || fail "the refused wheel was unpacked"

# 2. No package index.
# No configured index, extra index, local wheel folder or cache either.
if env -u PIP_FIND_LINKS -u PIP_EXTRA_INDEX_URL PIP_CONFIG_FILE=/dev/null \
    PIP_INDEX_URL=http://127.0.0.1:9/simple PIP_NO_CACHE_DIR=1 PIP_RETRIES=0 PIP_TIMEOUT=2 \
    bash "$script" "$scratch/offline" >"$scratch/out" 2>&1; then
  fail "the script succeeded without a package index"
fi
grep -q "cannot download $first_wheel" "$scratch/out" \
  || fail "the failed download does not name the wheel: $(cat "$scratch/out")"

echo "PASS: a tampered wheel and an unreachable package index are refused by name"
