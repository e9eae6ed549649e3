#!/usr/bin/env bash
# Benchmark of a Velmora run against its floor (velmora_bench_floor: load
# both documents of every pair with wxXmlDocument and save the new one the
# same safe way, nothing compared or carried), on template pairs from
# velmora_bench_generate in which every template has values to carry.
#
# The runs alternate, Velmora then floor then Velmora..., each on a fresh
# copy of the generated folder; the medians and their ratio are printed for
# PAIRS pairs of PARAMETERS parameters, then for one pair of 10,000 and one
# of 100,000 parameters (and the ratio of those two times: a run with no
# quadratic step costs about 10 times as much for 10 times the parameters).
#
# Usage: bench-velmora.sh BUILD_DIR [--pairs N] [--parameters M] [--rounds R]
#   defaults: 200 pairs of 100 parameters, 5 rounds.
set -euo pipefail
build="$(cd "${1:?usage: bench-velmora.sh BUILD_DIR [--pairs N] [--parameters M] [--rounds R]}" && pwd)"
shift
pairs=200 parameters=100 rounds=5
while [ $# -gt 0 ]; do
  case "$1" in
    --pairs) pairs="$2"; shift 2 ;;
    --parameters) parameters="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
velmora="$build/Velmora/Velmora"
generate="$build/Velmora/bench/velmora_bench_generate"
floor="$build/Velmora/bench/velmora_bench_floor"
for program in "$velmora" "$generate" "$floor"; do
  [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# time_run PROGRAM PRISTINE: "wall cpu" seconds of one run of PROGRAM on a
# fresh copy (cpu: user + system time of the run, less disturbed than the
# wall time by other work on the machine).
time_run() {
  local program="$1" pristine="$2" work="$scratch/work"
  rm -rf "$work"
  cp -a "$pristine" "$work"
  sync
  local TIMEFORMAT='%R %U %S' times
  times="$( { time (cd "$work" && "$program" "$work" >/dev/null 2>&1); } 2>&1 )" ||
    { echo "$program failed" >&2; exit 1; }
  if [ "$(basename "$program")" = Velmora ] && ! grep -q ' :  [1-9]' "$work/settings_sync.log"; then
    echo "Velmora carried nothing: the benchmark files are wrong" >&2; exit 1
  fi
  echo "$times" | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

# median COLUMN: the median of that column of the lines on standard input.
median() {
  awk -v c="$1" '{ print $c }' | sort -g |
    awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'
}

divide() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }

# measure LABEL PAIRS PARAMETERS ROUNDS: one table line.
measure() {
  local label="$1" n="$2" m="$3" r="$4" pristine="$scratch/pristine-$2-$3"
  "$generate" "$pristine" "$n" "$m"
  local velmora_times="" floor_times=""
  time_run "$velmora" "$pristine" >/dev/null  # warm the page cache
  for ((i = 0; i < r; i++)); do
    velmora_times+="$(time_run "$velmora" "$pristine")"$'\n'
    floor_times+="$(time_run "$floor" "$pristine")"$'\n'
  done
  local vw fw vc fc
  vw="$(printf '%s' "$velmora_times" | median 1)"; fw="$(printf '%s' "$floor_times" | median 1)"
  vc="$(printf '%s' "$velmora_times" | median 2)"; fc="$(printf '%s' "$floor_times" | median 2)"
  printf '%-30s %9.3f %9.3f %6s %9.3f %9.3f %6s\n' "$label" "$vw" "$fw" "$(divide "$vw" "$fw")" \
    "$vc" "$fc" "$(divide "$vc" "$fc")"
  echo "$vw $vc" > "$scratch/last"
}

printf '%-30s %9s %9s %6s %9s %9s %6s\n' "files" "Velmora" "floor" "ratio" "Velmora" "floor" "ratio"
printf '%-30s %26s %26s\n' "" "(wall seconds)" "(cpu seconds)"
measure "$pairs pairs x $parameters parameters" "$pairs" "$parameters" "$rounds"
measure "1 pair x 10000 parameters" 1 10000 "$rounds"
read -r small_wall small_cpu < "$scratch/last"
measure "1 pair x 100000 parameters" 1 100000 "$(( rounds < 3 ? rounds : 3 ))"
read -r large_wall large_cpu < "$scratch/last"
echo "Velmora, 100,000 against 10,000 parameters: $(divide "$large_wall" "$small_wall") times" \
  "the wall time, $(divide "$large_cpu" "$small_cpu") times the cpu time"
