#!/usr/bin/env bash
# Builds the game's libraries as static archives, from Debian's own source packages, into a
# cache outside the tree that later runs reuse:
#   tools/platform/build-deps.sh web|windows|linux     prints the prefix on its last line
# The cache key covers the source versions, this script, the toolchain file and the
# compiler's version, so any change builds a fresh prefix beside the old one.
# For the Linux release only SDL2 and the libraries the game alone brings are built:
# fontconfig stays the system's, and so do FreeType, libpng and zlib, which it loads anyway
# (a second copy would only cost memory), and Ogg and the Vorbis codec. This SDL2 opens
# X11, Wayland, PulseAudio and ALSA only when it uses them (Debian's links them all, and
# the twenty-odd libraries beneath them, into every run).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: build-deps.sh web|windows|linux}
jobs=${JOBS:-4}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/last-sip

# Source package versions. libpng and zlib are pinned to the main suite's: the security
# suite lists newer ones whose files are not always served.
sources=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-image=2.6.3+dfsg-1
  libvorbis=1.3.7-1
  libtheora=1.1.1+dfsg.1-16.1+deb12u1
  fmtlib=9.1.0+ds1-2
  libsodium=1.0.18-1+deb12u1
)
[ "$target" = linux ] || sources+=(
  freetype=2.12.1+dfsg-5+deb12u4
  libpng1.6=1.6.39-2+deb12u5
  zlib=1:1.2.13.dfsg-1
  libogg=1.3.5-3
  nlohmann-json3=3.11.2-2
  cli11=2.1.2+ds-1
  glm=0.9.9.8+ds-6
)
# SDL_ttf shapes text with HarfBuzz, as Debian's own build does, so text lands on the same
# pixels everywhere; the browser build goes without it to stay small.
[ "$target" = web ] || sources+=(harfbuzz=6.0.0+dfsg-3)

"$here/toolchain.sh" "$target" >&2

case "$target" in
  web)
    toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
    [ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    compiler=$(emcc --version | head -n 1)
    # Debian's optimiser needs its acorn; emcmake's own node flag is one Node 20 rejects,
    # which silently breaks libogg's type-size checks.
    export NODE_PATH=/usr/share/nodejs
    extra=(-DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch")
    cc=emcc ar=emar ranlib=emranlib
    ;;
  windows)
    toolchain=$here/mingw-w64.cmake
    compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
    extra=()
    cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar ranlib=x86_64-w64-mingw32-ranlib
    ;;
  linux)
    # The native compiler; the libraries left shared are found where the system keeps
    # them, after the prefix's own.
    toolchain=
    compiler=$(gcc --version | head -n 1; g++ --version | head -n 1)
    # At -O2, as Debian builds them, and each function in its own section for the
    # program's link to drop those the game never calls (see build-linux.sh).
    sections="-ffunction-sections -fdata-sections"
    extra=(-DCMAKE_C_FLAGS="$sections" -DCMAKE_CXX_FLAGS="$sections" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")
    ;;
esac
cross=()
[ -n "$toolchain" ] && cross=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")

key=$( (printf '%s\n' "$target" "${sources[@]}" "$compiler"; cat "$0" ${toolchain:+"$toolchain"} "$here/theora/CMakeLists.txt") |
  sha256sum | cut -c1-16)
prefix=$cache/deps/$target-$key
[ "$target" = linux ] && export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# A private apt configuration whose source lists are the machine's own, as deb-src.
apt=$cache/apt
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/state" "$apt/sources.list.d"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
cat >"$apt/apt.conf" <<EOF
Dir::State "$apt/state";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt";
Dir::Cache::archives "$apt/archives";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$apt/apt.conf

src=$cache/src
mkdir -p "$src"
fetch() { # package=version: unpacks once into $src/package-version, prints that folder
  local name=${1%%=*} version=${1#*=}
  local dir=$src/$name-${version#*:}
  if [ ! -f "$dir/.unpacked" ]; then
    [ -f "$apt/.updated" ] || { apt-get update -qq >&2 && touch "$apt/.updated"; }
    local tmp
    tmp=$(mktemp -d "$src/.fetch.XXXXXX")
    (cd "$tmp" && apt-get source -qq "$name=$version" >&2)
    rm -rf "$dir"
    mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$dir"
    rm -rf "$tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

mkdir -p "$cache/deps"
work=$(mktemp -d "$cache/deps/.build-$target.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The libraries' CMake files name the prefix, so they install straight into it; only the
# stamp written last makes it count as built.
stage=$prefix
rm -rf "$stage"
mkdir -p "$stage/include" "$stage/lib/pkgconfig"

cmake_build() { # name source-dir [cmake args...]
  local name=$1 dir=$2
  shift 2
  echo "building $name for $target" >&2
  cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    "${cross[@]}" -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DCMAKE_FIND_ROOT_PATH="$stage" -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib "${extra[@]}" "$@" \
    >"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

declare -A dir
for s in "${sources[@]}"; do dir[${s%%=*}]=$(fetch "$s"); done

# SHA-256 and the system's random source for the racks' commitments. Its own configure
# script knows every target; no assembly, so the three builds compute the same code.
echo "building libsodium for $target" >&2
cp -a "${dir[libsodium]}" "$work/sodium"
case "$target" in
  web) sodium=(emconfigure ./configure --host=wasm32-unknown-emscripten --without-pthreads --disable-ssp --disable-pie) ;;
  windows) sodium=(./configure --host=x86_64-w64-mingw32 CC="$cc") ;;
  linux) sodium=(./configure --with-pic) ;;
esac
# Debian's source is the project's tree without a generated configure script.
(cd "$work/sodium" && { [ -x configure ] || autoreconf -fi; } && CFLAGS="-O2 ${sections:-}" "${sodium[@]}" \
  --disable-shared --enable-static --disable-asm --prefix="$stage" --libdir="$stage/lib" && make -j "$jobs" &&
  make install) >"$work/sodium.log" 2>&1 ||
  { tail -n 40 "$work/sodium.log" >&2; exit 1; }

if [ "$target" = linux ]; then
  zlib=()
elif [ "$target" = windows ]; then
  # Debian's own static zlib for mingw; CMake must see the archive, not the DLL's import library.
  cp /usr/x86_64-w64-mingw32/include/zlib.h /usr/x86_64-w64-mingw32/include/zconf.h "$stage/include/"
  cp /usr/x86_64-w64-mingw32/lib/libz.a "$stage/lib/libz.a"
  zlib=(-DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include")
else
  echo "building zlib for $target" >&2
  cp -a "${dir[zlib]}" "$work/zlib"
  (cd "$work/zlib" && CC=$cc AR=$ar RANLIB=$ranlib CFLAGS=-O2 ./configure --static --prefix="$stage" &&
    make -j "$jobs" libz.a && make install) >"$work/zlib.log" 2>&1 || { tail -n 40 "$work/zlib.log" >&2; exit 1; }
  zlib=(-DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include")
fi

if [ "$target" != linux ]; then
  cmake_build libpng "${dir[libpng1.6]}" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
  # FreeType on the shared zlib: its own copy would clash with it at link time. The page
  # carries only what the game's TrueType font needs; the rest is download for nothing.
  ft=${dir[freetype]}
  if [ "$target" = web ]; then
    cp -a "$ft" "$work/freetype-src"
    ft=$work/freetype-src
    printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" "FT_Driver_ClassRec, tt_driver_class" \
      "FT_Module_Class, psnames_module_class" "FT_Module_Class, sfnt_module_class" \
      "FT_Renderer_Class, ft_smooth_renderer_class" "FT_Renderer_Class, ft_raster1_renderer_class" \
      >"$ft/include/freetype/config/ftmodule.h"
  fi
  cmake_build freetype "$ft" "${zlib[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
  cmake_build ogg "${dir[libogg]}" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
fi
cmake_build vorbis "${dir[libvorbis]}" -DBUILD_TESTING=OFF
# Linux links only vorbisfile in; the codec itself is the system's.
[ "$target" = linux ] && rm -rf "$stage"/lib/libvorbis.a "$stage"/lib/libvorbisenc.a "$stage"/lib/pkgconfig/vorbis.pc \
  "$stage"/lib/pkgconfig/vorbisenc.pc "$stage"/lib/cmake/Vorbis
# Only the decoder, compiled from the library's own sources; its configure script predates
# the cross toolchains.
cmake_build theora "$here/theora" -DLASTSIP_THEORA_SOURCE="${dir[libtheora]}"

ttf=(-DSDL2TTF_HARFBUZZ=OFF)
if [ "$target" != web ]; then
  cmake_build harfbuzz "${dir[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
  ttf=(-DSDL2TTF_HARFBUZZ=ON)
fi

sdl=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF)
[ "$target" = web ] && sdl+=(-DSDL_PTHREADS=OFF -DSDL_THREADS=OFF)
cmake_build SDL2 "${dir[libsdl2]}" "${sdl[@]}"
cmake_build SDL2_image "${dir[libsdl2-image]}" "${zlib[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_BACKEND_IMAGEIO=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_build SDL2_ttf "${dir[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF "${ttf[@]}" -DSDL2TTF_SAMPLES=OFF
cmake_build fmt "${dir[fmtlib]}" -DFMT_TEST=OFF -DFMT_DOC=OFF
# Headers only: Linux builds with the system's.
if [ "$target" != linux ]; then
  cmake_build nlohmann_json "${dir[nlohmann-json3]}" -DJSON_BuildTests=OFF -DJSON_Install=ON
  cmake_build CLI11 "${dir[cli11]}" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
    -DCLI11_PRECOMPILED=OFF
  # GLM is headers only.
  cp -a "${dir[glm]}/glm" "$stage/include/"
  find "$stage/include/glm" -name CMakeLists.txt -delete
fi

touch "$prefix/.complete"
echo "$prefix"
