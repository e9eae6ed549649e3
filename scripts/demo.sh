#!/usr/bin/env bash
# Sets up the machine, builds both deliverables and shows each at work:
# Velmora on a copy of the shipped sample folder, Tessarin in an embedded
# Firebird database.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh "$root/build/release" RelWithDebInfo
bash scripts/demo-velmora.sh "$root/build/release"
bash scripts/demo-tessarin.sh "$root/build/release"
