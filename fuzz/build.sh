#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and UBSan) into build-fuzz/ and
# runs each for a fixed time on a copy of its seed corpus. Usage: fuzz/build.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLASTSIP_FUZZ=ON -DLASTSIP_TESTS=OFF -DLASTSIP_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  work=$(mktemp -d)
  cp -r "$corpus". "$work"/
  echo "== $target: ${seconds} s"
  # Leaks are not crashes here: the game keeps a few process-wide caches on purpose.
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 \
      -print_final_stats=1 "$work" > "$work.log" 2>&1; then
    tail -n 60 "$work.log"; echo "fuzz: $target failed"; exit 1
  fi
  grep -E "stat::number_of_executed_units|DONE" "$work.log" | tail -n 2
  rm -rf "$work" "$work.log"
done
