#!/usr/bin/env bash
# Installs every Debian package the project needs and generates the locales
# that the tests use. Safe to run again; never asks a question.
#
# The tests need Firebird's engine, isql-fb and the server binary, which
# they start themselves from a private root; they never use a database
# service. The server package would also enable and start the machine's
# Firebird service (port 3050) on a machine with an init system, so when
# this script installs it, service starts are refused during the
# installation and the service is disabled (and stopped, should it run)
# afterwards: no database service is enabled or running that was not there
# before. A server package that was already installed is left as it is.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libwxgtk3.2-dev
  firebird-dev libib-util libfbclient2 libboost-dev
  firebird3.0-server-core firebird3.0-utils firebird3.0-server
  # Firebird's own release binaries of 3.0, 4.0 and 5.0 (the engines the
  # tests run besides Debian's, scripts/firebird-engines.sh): pip fetches
  # them, and they link libtommath (5.0: libtommath.so.1; 3.0 and 4.0
  # libtommath.so.0, linked to it), 3.0 also libncurses.so.5
  python3-pip libtommath1 libncurses5
  libpcre2-dev
  # the file_validate test's own FUSE file system that never answers
  fuse3 libfuse3-dev
  binutils locales
  lintian
  # Windows builds: MinGW-w64 cross compilers (posix thread model), Wine to
  # run the Windows tests, dpkg-dev for the dependencies' Debian sources,
  # unzip to unpack the release archive in its test
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 dpkg-dev unzip
)
server_package=firebird3.0-server
server_service=firebird3.0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
new_server=0
for p in "${missing[@]}"; do
  if [ "$p" = "$server_package" ]; then new_server=1; fi
done

# While the server package is installed: a policy-rc.d that refuses every
# service start (invoke-rc.d and deb-systemd-invoke ask it), unless the
# machine has its own.
policy=/usr/sbin/policy-rc.d
own_policy=0
remove_policy() {
  if [ "$own_policy" -eq 1 ]; then "${sudo_cmd[@]}" rm -f "$policy"; fi
}
trap remove_policy EXIT
if [ "$new_server" -eq 1 ] && [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# Written by setup.sh while it installs packages: no service starts.\nexit 101\n' \
    | "${sudo_cmd[@]}" tee "$policy" >/dev/null
  "${sudo_cmd[@]}" chmod 755 "$policy"
  own_policy=1
fi

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
remove_policy
own_policy=0

# The XML parser Velmora loads: Debian 12's libexpat1 from the update that
# bounds the recursion of entity expansion (a long chain of entities no
# longer overflows the stack) and stops rescanning large tokens, the
# version the velmora package requires. An older one is upgraded.
expat_needed=2.5.0-1+deb12u2
expat_installed="$(dpkg-query -W -f='${Version}' libexpat1 2>/dev/null || true)"
if [ -z "$expat_installed" ] || dpkg --compare-versions "$expat_installed" lt "$expat_needed"; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  # libexpat1-dev wants the same version: upgraded with it where installed.
  expat_packages=(libexpat1)
  if dpkg-query -W -f='${Status}' libexpat1-dev 2>/dev/null | grep -q 'install ok installed'; then
    expat_packages+=(libexpat1-dev)
  fi
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${expat_packages[@]}"
  expat_installed="$(dpkg-query -W -f='${Version}' libexpat1)"
  if dpkg --compare-versions "$expat_installed" lt "$expat_needed"; then
    echo "setup.sh: libexpat1 $expat_installed is older than $expat_needed; the archive offers no newer one" >&2
    exit 1
  fi
fi

# The server package was installed just now: its service stays off.
if [ "$new_server" -eq 1 ]; then
  if [ -d /run/systemd/system ]; then
    "${sudo_cmd[@]}" systemctl disable --now "$server_service.service" >/dev/null 2>&1 || true
  else
    "${sudo_cmd[@]}" deb-systemd-helper disable "$server_service.service" >/dev/null 2>&1 || true
    if "${sudo_cmd[@]}" service "$server_service" status >/dev/null 2>&1; then
      "${sudo_cmd[@]}" service "$server_service" stop >/dev/null 2>&1 || true
    fi
  fi
  "${sudo_cmd[@]}" update-rc.d "$server_service" disable >/dev/null 2>&1 || true
  echo "setup.sh: installed $server_package for its server binary; its service $server_service is disabled and not running"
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

# Locales the tests switch between, as "name charset" (the form of
# /etc/locale.gen); locale -a lists them with the charset in lower case
# without dashes (de_DE.utf8, de_DE.iso88591).  The ISO-8859 ones are user
# locales whose encoding is not UTF-8.
wanted_locales=("de_DE.UTF-8 UTF-8" "ru_RU.UTF-8 UTF-8" "fr_FR.UTF-8 UTF-8" "en_US.UTF-8 UTF-8"
  "de_DE.ISO-8859-1 ISO-8859-1" "ru_RU.ISO-8859-5 ISO-8859-5")
need_gen=0
for entry in "${wanted_locales[@]}"; do
  l=${entry%% *}
  charset=${entry#* }
  norm="${l%%.*}.$(echo "$charset" | tr -d '-' | tr 'A-Z' 'a-z')"
  if ! locale -a 2>/dev/null | grep -x "$norm" >/dev/null; then
    need_gen=1
    if ! grep -qx "$entry" /etc/locale.gen 2>/dev/null; then
      echo "$entry" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  fi
done
if [ "$need_gen" -eq 1 ]; then
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
