#!/usr/bin/env bash
# Installs the Debian packages one platform's build and test need (only those missing).
#   tools/platform/toolchain.sh web|windows
set -euo pipefail
target=${1:?usage: toolchain.sh web|windows}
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
  *) echo "unknown target '$target' (web or windows)" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
