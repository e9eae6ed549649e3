#!/usr/bin/env bash
# Runs the Linux Velmora and Velmora.exe (under Wine) on copies of the same
# installation folders and checks that both leave every template byte for
# byte alike and log the same result for every file.
#
#   scripts/windows/velmora-cross-check.sh LINUX_BUILD WINDOWS_BUILD
#
# The folders: the shipped sample, and generated template pairs (the
# benchmark generator of the Linux build) of several sizes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
linux_build="$(cd "$1" && pwd)"
windows_build="$(cd "$2" && pwd)"
linux_velmora="$linux_build/Velmora/Velmora"
generate="$linux_build/Velmora/bench/velmora_bench_generate"
windows_velmora="$windows_build/bin/Velmora.exe"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The file lines of a log ("name  :  result"), without the header whose
# paths differ by design.
file_lines() { sed -n '8,$p' "$1" | tr -d '\r'; }

passed=0 failed=0
check() {
  local name="$1" source="$2"
  mkdir -p "$scratch/$name/linux" "$scratch/$name/windows"
  cp -r "$source" "$scratch/$name/linux/install"
  cp -r "$source" "$scratch/$name/windows/install"
  (cd "$scratch/$name/linux" && LC_ALL=C.UTF-8 "$linux_velmora" install >/dev/null 2>&1)
  (cd "$scratch/$name/windows" && LC_ALL=en_US.UTF-8 sh "$here/wine-run.sh" "$windows_velmora" install \
    >/dev/null 2>&1)
  if diff -r "$scratch/$name/linux/install" "$scratch/$name/windows/install" >/dev/null &&
     diff <(file_lines "$scratch/$name/linux/settings_sync.log" | sort) \
          <(file_lines "$scratch/$name/windows/settings_sync.log" | sort) >/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAIL: $name: the two builds differ"
    diff -r "$scratch/$name/linux" "$scratch/$name/windows" | head -n 20 || true
    failed=$((failed + 1))
  fi
}

check sample "$root/Velmora/sample"
for size in "1 1" "5 40" "20 300"; do
  set -- $size
  "$generate" "$scratch/generated-$1-$2" "$1" "$2"
  check "generated-$1x$2" "$scratch/generated-$1-$2"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
