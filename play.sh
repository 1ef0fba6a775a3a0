#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Runs that need no
# window (--help, --version, --headless, --screenshot) work without a display too.
set -euo pipefail
cd "$(dirname "$0")"
windowless=false
for arg in "$@"; do
  case "$arg" in
    -h | --help | --version | --headless | --screenshot | --screenshot=*) windowless=true ;;
  esac
done
# Said before the build, which takes minutes on a fresh machine.
if ! $windowless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found, so there is no window to play in. To play without one, run:"
  echo "  ./play.sh --headless --autoplay --seed 1"
  echo "or start a virtual display (apt-get install xvfb): xvfb-run -s '-screen 0 540x960x24' ./play.sh"
  exit 1
fi
tools/deps.sh
tools/configure.sh build
cmake --build build -j "${JOBS:-$(nproc)}" --target last-sip >&2
exec ./build/app/last-sip "$@"
