#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need (only those missing).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libtheora-dev libogg-dev libvorbis-dev libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev libsodium-dev
  fontconfig fonts-wqy-microhei libfontconfig-dev
  libgtest-dev libbenchmark-dev
  openjdk-17-jdk-headless
  appstream desktop-file-utils python3-fonttools
  # CPack's .deb reads binaries with file; the package test runs lintian.
  file lintian
)
if [ "${1:-}" = "--window" ]; then packages+=(xvfb xauth); fi
# The sanitizer build and the fuzz targets (clang with its runtimes: ASan, UBSan, libFuzzer).
if [ "${1:-}" = "--clang" ]; then packages+=(clang libclang-rt-14-dev); fi
# assets/gen_media.sh and the audio checks.
if [ "${1:-}" = "--media" ]; then packages+=(sox vorbis-tools ffmpeg); fi
exec "$(dirname "$0")/apt_install.sh" "${packages[@]}"
