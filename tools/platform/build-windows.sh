#!/usr/bin/env bash
# The game as one static 64-bit Windows program, cross-built with mingw-w64:
#   tools/platform/build-windows.sh        -> build-windows/dist/last-sip.exe and its assets/
# BUILD_DIR overrides build-windows; JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(tools/platform/build-deps.sh windows | tail -n 1)
build=${BUILD_DIR:-build-windows}
# CMake keeps where it found each library: new libraries need a fresh configuration.
[ "$(cat "$build/.deps-prefix" 2>/dev/null)" = "$prefix" ] || rm -f "$build/CMakeCache.txt"
mkdir -p "$build" && echo "$prefix" >"$build/.deps-prefix"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/platform/mingw-w64.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DLASTSIP_TESTS=OFF -DLASTSIP_BENCH=OFF \
  ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target last-sip
# What a player unpacks: the program with its assets beside it.
dist=$build/dist
rm -rf "$dist"
mkdir -p "$dist"
x86_64-w64-mingw32-strip -o "$dist/last-sip.exe" "$build/app/last-sip.exe"
cp -a assets "$dist/assets"
echo "$dist/last-sip.exe"
