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
