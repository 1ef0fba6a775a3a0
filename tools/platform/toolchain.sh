#!/usr/bin/env bash
# Installs the Debian packages one platform's build and test need (only those missing).
#   tools/platform/toolchain.sh web|windows|linux
set -euo pipefail
target=${1:?usage: toolchain.sh web|windows|linux}
packages=(dpkg-dev cmake ninja-build pkg-config autoconf automake libtool make python3 xz-utils gzip)
case "$target" in
  web)
    packages+=(emscripten binaryen node-acorn chromium)
    # Some machines' nodejs carries its own npm and conflicts with Debian's.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  windows) packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
                      wine wine64 xvfb xauth imagemagick) ;;
  # The headers the release's own SDL2 builds against (libsdl2-dev brings them), the system
  # libraries the release keeps shared, and the tools its test compares with.
  linux) packages+=(build-essential libsdl2-dev libfontconfig-dev libfreetype-dev libpng-dev libogg-dev libvorbis-dev
                    libglm-dev nlohmann-json3-dev libcli11-dev xvfb xauth imagemagick) ;;
  *) echo "unknown target '$target' (web, windows or linux)" >&2; exit 2 ;;
esac
exec "$(dirname "$0")/../apt_install.sh" "${packages[@]}"
