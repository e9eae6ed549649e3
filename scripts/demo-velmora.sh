#!/usr/bin/env bash
# Runs the built Velmora on a scratch copy of the shipped sample folder and
# shows the run log and what the run changed in the templates.
# Usage: demo-velmora.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: demo-velmora.sh BUILD_DIR}"
program="$(cd "$build" && pwd)/Velmora/Velmora"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -R "$root/Velmora/sample" "$scratch/installation"
cp -R "$root/Velmora/sample" "$scratch/before"

echo "== Velmora: running on a copy of Velmora/sample in $scratch"
(cd "$scratch" && "$program" installation)
echo
echo "== settings_sync.log"
tr -d '\r' < "$scratch/settings_sync.log"
echo
echo "== What changed (diff -ru before after)"
(cd "$scratch" && diff -ru before/template installation/template) || true
