#!/usr/bin/env bash
# Installs what the build and the tests need and is missing; a second run only checks.
set -euo pipefail
deps=${1:?usage: setup.sh DEPS_DIR}
# Absolute: apt reads the private source list below relative to its own folders.
mkdir -p "$deps" && deps=$(cd "$deps" && pwd)

# BIZ UDPGothic stands in for the dialog faces (prefix.reg): its widths fit the dialog
# templates' labels. Some tests name IPAPGothic themselves. clang, its run-time and
# libgumbo build the HTML model's native fuzz target and benchmark.
packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb cmake ninja-build googletest libboost1.81-dev
  fonts-ipafont-gothic fonts-morisawa-bizud-gothic fonts-wine locales imagemagick xdotool
  xz-utils clang libclang-rt-14-dev libgumbo-dev)

# The 32-bit programs run under Wine's 32-bit loader, from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture"
  dpkg --add-architecture i386
fi
packages+=(wine32:i386)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine decodes its Unix-side text through the locale named by LC_ALL; the tests
# run under Japanese and start some children under English.
for loc in ja_JP en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8$"; then
    echo "setup: generating $loc.UTF-8"
    sed -i "s/^# *\($loc.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen || echo "$loc.UTF-8 UTF-8" >> /etc/locale.gen
    locale-gen >/dev/null
  fi
done

# Boost.Filesystem sources, built for each target by CMake. The deb-src entry is
# derived from the machine's own Debian sources, in a private apt state.
src="$deps/boost-src"
if [ ! -f "$src/libs/filesystem/src/path.cpp" ]; then
  echo "setup: fetching the Boost.Filesystem sources"
  work="$deps/apt"
  rm -rf "$work" && mkdir -p "$work/lists/partial" "$work/dl"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$work/src.sources"
    list="$work/src.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$work/src.list"
    list="$work/src.list"
  fi
  opts=(-qq -o "Dir::Etc::SourceList=$list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update
  (cd "$work/dl" && apt-get "${opts[@]}" source --download-only boost1.81 >/dev/null)
  rm -rf "$src" && mkdir -p "$src"
  tar -xJf "$work"/dl/boost1.81_*.orig.tar.xz -C "$src" --strip-components=1 --wildcards '*/libs/filesystem/src/*'
  rm -rf "$work"
fi

# Only the boost headers go on the cross compilers' include path, never /usr/include.
mkdir -p "$deps/boost-include"
[ -L "$deps/boost-include/boost" ] || ln -s /usr/include/boost "$deps/boost-include/boost"
