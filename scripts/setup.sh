#!/usr/bin/env bash
# Installs every Debian package the project needs and generates the locales
# that the tests use. Safe to run again; never asks a question.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libwxgtk3.2-dev
  firebird-dev libib-util libfbclient2 libboost-dev
  firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libpcre2-dev
  binutils locales
  # Windows builds: MinGW-w64 cross compilers (posix thread model), Wine to
  # run the Windows tests, dpkg-dev for the dependencies' Debian sources
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 dpkg-dev
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Source lines for 'apt-get source' (the Windows builds of the dependencies
# are made from Debian's own sources): one deb-src entry for every deb entry
# of the configured archive, security suites left out (they serve no
# sources). Written once; the update runs only when the file is new.
src_list=/etc/apt/sources.list.d/velmora-tessarin-src.sources
if [ ! -s "$src_list" ]; then
  entries=$(
    {
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        [ "$f" = "$src_list" ] && continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/security/ {
               out = ""
               for (i = 1; i <= NF; i++) {
                 if ($i ~ /^#/) continue
                 if ($i ~ /^Types:/) $i = "Types: deb-src"
                 out = out $i "\n"
               }
               print out
             }' "$f"
      done
      if [ -f /etc/apt/sources.list ]; then
        awk '$1 == "deb" && !/security/ {
               $1 = ""; sub(/^ /, "")
               opts = ""
               if ($1 ~ /^\[/) { opts = $1; $1 = ""; sub(/^ /, "") }
               n = split($0, w, " ")
               comps = ""
               for (i = 3; i <= n; i++) comps = comps (comps ? " " : "") w[i]
               print "Types: deb-src\nURIs: " w[1] "\nSuites: " w[2] "\nComponents: " comps "\n"
             }' /etc/apt/sources.list
      fi
    }
  )
  if [ -n "$entries" ]; then
    printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
fi

# Locales the tests switch between.
wanted_locales=(de_DE.UTF-8 ru_RU.UTF-8 fr_FR.UTF-8 en_US.UTF-8)
need_gen=0
for l in "${wanted_locales[@]}"; do
  norm=$(echo "$l" | sed 's/UTF-8/utf8/')
  if ! locale -a 2>/dev/null | grep -x "$norm" >/dev/null; then
    need_gen=1
    if ! grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  fi
done
if [ "$need_gen" -eq 1 ]; then
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
