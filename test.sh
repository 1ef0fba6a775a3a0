#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
build=${BUILD_DIR:-build}
tools/configure.sh "$build"
jobs=${JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
