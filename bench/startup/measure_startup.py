#!/usr/bin/env python3
"""Start-up of the game against a bare SDL window, on the same display, runs interleaved.

For each program: the time from launch to its first frame on screen (the line both print
with the monotonic clock) and from launch to its exit. Run inside a display, e.g.
  xvfb-run -s "-screen 0 540x960x24" bench/startup/measure_startup.py build [runs]
"""
import re
import statistics
import subprocess
import sys
import tempfile
import time

STAMP = re.compile(r"First frame on screen at ([0-9.]+) ms")


def run(cmd):
    start = time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    end = time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0
    m = STAMP.search(out.stdout + out.stderr)
    if not m:
        sys.exit(f"no first-frame line from {cmd[0]}:\n{out.stdout}{out.stderr}")
    return float(m.group(1)) - start, end - start


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    data = tempfile.mkdtemp(prefix="lastsip-startup-")
    programs = {
        "bare SDL window": [f"{build}/bench/last-sip-bare-window"],
        "game (Boot, software)": [f"{build}/app/last-sip", "--frames", "1", "--renderer", "software",
                                  "--data-dir", data],
    }
    results = {name: ([], []) for name in programs}
    for _ in range(runs):
        for name, cmd in programs.items():
            first, total = run(cmd)
            results[name][0].append(first)
            results[name][1].append(total)
    floor = statistics.median(results["bare SDL window"][0])
    for name, (first, total) in results.items():
        f = statistics.median(first)
        print(f"{name:24s} first frame {f:7.1f} ms (x{f / floor:.2f} of bare)   exit {statistics.median(total):7.1f} ms"
              f"   medians of {runs}")


if __name__ == "__main__":
    main()
