#!/usr/bin/env bash
# Sets up the machine, builds both deliverables and runs every test:
# once in an optimised build, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (tests labelled no-asan are left out there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

bash scripts/build.sh "$root/build/release" RelWithDebInfo
ctest --test-dir "$root/build/release" --output-on-failure -j"$(nproc)"

bash scripts/build.sh "$root/build/asan" Asan
ctest --test-dir "$root/build/asan" --output-on-failure -j"$(nproc)" -LE no-asan
