#!/usr/bin/env bash
# Builds the Windows (MinGW-w64, static) forms of the dependencies into one
# prefix, from Debian's own sources: PCRE2, expat, wxWidgets (base and XML
# libraries only) and GoogleTest; adds Firebird's headers and import
# libraries for ib_util.dll and fbclient.dll made from our own lists of the
# symbols used (scripts/windows/*.def).
#
#   scripts/build-windows-deps.sh CACHE_DIR
#
# CACHE_DIR/prefix receives the result. Each dependency is built once: a
# stamp file under CACHE_DIR/stamps marks it done, so a later call only
# builds what is missing. Needs the packages of scripts/setup.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$cache/prefix"
src="$cache/src"
work="$cache/work"
stamps="$cache/stamps"
jobs="$(nproc)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
triplet=x86_64-w64-mingw32
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$work" "$stamps"

log() { printf 'windows deps: %s\n' "$*"; }

# The folder of a Debian source package, fetched and unpacked (with
# Debian's patches applied) on first use.
source_dir() {
  local package="$1" dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "${package}-*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$package" >/dev/null 2>&1) || {
      echo "apt-get source $package failed: are deb-src lines configured (scripts/setup.sh)?" >&2
      exit 1
    }
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "${package}-*" | head -n 1)
  fi
  printf '%s\n' "$dir"
}

cmake_dependency() {
  local name="$1" source="$2"
  shift 2
  rm -rf "$work/$name"
  cmake -S "$source" -B "$work/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
}

run_step() {
  local name="$1"
  shift
  [ -e "$stamps/$name" ] && return 0
  log "building $name (log: $work/$name.log)"
  local started=$SECONDS
  if ! "$@"; then
    echo "windows deps: $name failed; the end of its log:" >&2
    tail -n 40 "$work/$name.log" >&2 || true
    exit 1
  fi
  log "$name done in $((SECONDS - started)) s"
  touch "$stamps/$name"
}

build_pcre2() {
  cmake_dependency pcre2 "$(source_dir pcre2)" \
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    -DPCRE2_SUPPORT_JIT=OFF
}

build_expat() {
  local dir
  dir="$(source_dir expat)/expat"
  # Debian's patches test "#if XML_DTD == 1"; the CMake form of the
  # configuration header defines XML_DTD empty. Give it the value 1.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$dir/expat_config.h.cmake"
  cmake_dependency expat "$dir" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=ON
}

build_wxwidgets() {
  local dir
  dir="$(source_dir wxwidgets3.2)"
  rm -rf "$work/wxwidgets"
  mkdir -p "$work/wxwidgets"
  (
    cd "$work/wxwidgets"
    # Base and XML only; XML through the expat built above (static, so
    # XML_STATIC); no optional library the program does not use.
    "$dir/configure" --host="$triplet" --build="$(gcc -dumpmachine)" --prefix="$prefix" \
      CC="$triplet-gcc-posix" CXX="$triplet-g++-posix" \
      CPPFLAGS="-I$prefix/include -DXML_STATIC" LDFLAGS="-L$prefix/lib" \
      --disable-gui --disable-shared --with-expat=sys --without-zlib --without-regex \
      --without-liblzma --without-libcurl --disable-sockets --disable-webrequest \
      --disable-secretstore
    make -j"$jobs"
    make install
  ) >"$work/wxwidgets.log" 2>&1
}

build_googletest() {
  # libgtest-dev ships Debian's GoogleTest source here.
  cmake_dependency googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=OFF
}

# Firebird: the headers of Debian's firebird-dev (copied, not the whole
# /usr/include, which would bring Linux headers), Boost.Preprocessor for
# the UDR headers, and import libraries for the two Firebird DLLs.
firebird_files() {
  {
    mkdir -p "$prefix/include/firebird"
    cp /usr/include/ibase.h /usr/include/ib_util.h /usr/include/iberror.h "$prefix/include/"
    cp /usr/include/firebird/*.h "$prefix/include/firebird/"
    rm -rf "$prefix/include/boost"
    mkdir -p "$prefix/include/boost"
    cp -r /usr/include/boost/preprocessor /usr/include/boost/preprocessor.hpp \
      "$prefix/include/boost/"
    for def in "$root"/scripts/windows/*.def; do
      local base
      base=$(basename "$def" .def)
      "$triplet-dlltool" --input-def "$def" --output-lib "$prefix/lib/lib$base.a" \
        --dllname "$base.dll"
    done
  } >"$work/firebird.log" 2>&1
}

run_step pcre2 build_pcre2
run_step expat build_expat
run_step wxwidgets build_wxwidgets
run_step googletest build_googletest
firebird_files
log "ready in $prefix"
