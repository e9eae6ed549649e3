#!/usr/bin/env bash
# Benchmark of Velmora on templates of hostile and unusual shapes
# (Velmora/bench/hostile_shapes.h): for each shape, one run of the program
# on an installation holding that one pair, its CPU seconds (user + system),
# the CPU seconds per MB of the larger document, the exit status and the
# pair's line in the run log. Every shape must sync or be refused within
# 1 s of CPU per MB.
#
# Usage: bench-velmora-hostile.sh BUILD_DIR [--bytes N] [--velmora PROGRAM] [--cpu-limit S]
#   --bytes: size of each shape (default 1048576); --velmora: another
#   Velmora binary to time on the same files (an older build, say);
#   --cpu-limit: CPU seconds after which a run is stopped (default 600).
set -euo pipefail
build="$(cd "${1:?usage: bench-velmora-hostile.sh BUILD_DIR [--bytes N] [--velmora PROGRAM] [--cpu-limit S]}" && pwd)"
shift
bytes=1048576 velmora="$build/Velmora/Velmora" limit=600
while [ $# -gt 0 ]; do
  case "$1" in
    --bytes) bytes="$2"; shift 2 ;;
    --velmora) velmora="$2"; shift 2 ;;
    --cpu-limit) limit="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
generate="$build/Velmora/bench/velmora_bench_hostile_generate"
for program in "$velmora" "$generate"; do
  [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$generate" "$scratch/shapes" "$bytes" > "$scratch/list"

printf '%-20s %10s %9s %9s %5s  %s\n' shape bytes cpu-s cpu-s/MB exit logged
worst=0
while read -r shape size; do
  work="$scratch/shapes/$shape"
  status=0
  TIMEFORMAT='%U %S'
  times="$( { time (cd "$work" && ulimit -t "$limit" && "$velmora" "$work" >/dev/null 2>&1); } 2>&1 )" ||
    status=$?
  times="$(tail -n 1 <<<"$times")"
  cpu="$(awk '{ printf "%.3f", $1 + $2 }' <<<"$times")"
  per_mb="$(awk -v c="$cpu" -v b="$size" 'BEGIN { printf "%.3f", c / (b / 1048576) }')"
  logged="$(grep -a " :  " "$work/settings_sync.log" 2>/dev/null | sed 's/.* :  //; s/\r$//' || true)"
  grep -aq '^DONE' "$work/settings_sync.log" 2>/dev/null || logged="$logged (no DONE)"
  printf '%-20s %10d %9s %9s %5d  %s\n' "$shape" "$size" "$cpu" "$per_mb" "$status" "$logged"
  worst="$(awk -v a="$worst" -v b="$per_mb" 'BEGIN { print (b > a ? b : a) }')"
done < "$scratch/list"
echo "worst: $worst CPU seconds per MB"
