#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/configure.sh build
cmake --build build -j "$(nproc)" --target last-sip
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. To play without a window, run:"
  echo "  ./build/app/last-sip --headless --autoplay --seed 1"
  echo "or start a virtual display (apt-get install xvfb): xvfb-run -s '-screen 0 540x960x24' ./play.sh"
  exit 1
fi
exec ./build/app/last-sip "$@"
