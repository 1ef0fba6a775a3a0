#!/usr/bin/env bash
# The game for the browser, with Debian's emscripten:
#   tools/platform/build-web.sh     -> build-web/web/: index.html, last-sip.js, .wasm, .data
# Serve that folder over HTTP (python3 -m http.server -d build-web/web) and open index.html.
# BUILD_DIR overrides build-web; JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(tools/platform/build-deps.sh web | tail -n 1)
build=${BUILD_DIR:-build-web}
# CMake keeps where it found each library: new libraries need a fresh configuration.
[ "$(cat "$build/.deps-prefix" 2>/dev/null)" = "$prefix" ] || rm -f "$build/CMakeCache.txt"
mkdir -p "$build" && echo "$prefix" >"$build/.deps-prefix"
# Debian's optimiser needs its acorn; see build-deps.sh for the emulator.
export NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Exceptions on: the game catches a few (bad JSON, a failing routine). -Os: a little
# less to download than -O3 (60 KB gzipped) at the same sixty frames a second; -Oz at
# the link (wasm-opt) 35 KB less again.
# WebAssembly's SIMD, with the rasteriser's SSE2 paths through emscripten's SSE2 headers:
# 44 -> 60 frames a second at 1080x1920 device pixels on two cores (browsers since 2021).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch" \
  -DCMAKE_CXX_FLAGS="-fexceptions -msimd128 -msse2" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz \
  -DLASTSIP_TESTS=OFF -DLASTSIP_BENCH=OFF ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target last-sip
echo "$build/web"
