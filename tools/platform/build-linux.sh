#!/usr/bin/env bash
# The Linux release: SDL2 (opening X11, Wayland and the sound systems only when it uses
# them) and the libraries only the game uses (SDL_image, SDL_ttf with HarfBuzz, the Theora
# decoder, vorbisfile, fmt) linked in from Debian's sources; fontconfig and what it loads
# stay the system's shared ones. Its packages are what a player installs:
#   tools/platform/build-linux.sh     -> build-linux/app/last-sip, build-linux/packages/*.deb, *.tar.gz
# BUILD_DIR overrides build-linux; JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/platform/toolchain.sh linux
prefix=$(tools/platform/build-deps.sh linux | tail -n 1)
build=${BUILD_DIR:-build-linux}
# CMake keeps where it found each library: new libraries need a fresh configuration.
[ "$(cat "$build/.deps-prefix" 2>/dev/null)" = "$prefix" ] || rm -f "$build/CMakeCache.txt"
mkdir -p "$build" && echo "$prefix" >"$build/.deps-prefix"
# The prefix first, the system's own after it.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# Code is resident in runs of pages around each one the program touches, so its size is
# memory: -O2 as the dev build (the rasteriser's loops keep their own -O3), and every
# function in its own section for the link to drop those never called. With no C++
# library left among the shared ones, the program carries the part of libstdc++ it uses
# instead of mapping all of it.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLASTSIP_STATIC_DEPS=ON -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" \
  -DCMAKE_EXE_LINKER_FLAGS="-static-libstdc++ -static-libgcc -Wl,--gc-sections" -DLASTSIP_TESTS=OFF -DLASTSIP_BENCH=OFF -DLASTSIP_WERROR=$werror ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -rf "$build/packages"
(cd "$build" && cpack -B packages >/dev/null)
echo "$build/app/last-sip"
