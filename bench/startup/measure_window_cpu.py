#!/usr/bin/env python3
"""A real window's CPU per frame beyond a bare SDL window presenting as many frames.

The game plays autoplay in a software window for N frames and for 1 frame; the bare window
fills and presents N whole frames and 1. Each program's CPU (user + system) per frame is
(CPU of N - CPU of 1) / (N - 1), so start-up drops out; runs are interleaved and the
medians compared. Run inside a display, e.g.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 540x960x24" bench/startup/measure_window_cpu.py build 1800 5
An optional fourth argument names another game binary to measure in the same turns.
"""
import os
import statistics
import subprocess
import sys
import tempfile


def cpu(cmd):
    before = os.times()
    subprocess.run(cmd, capture_output=True, timeout=600, check=True)
    after = os.times()
    return (after.children_user - before.children_user) + (after.children_system - before.children_system)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 1800
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    games = {"game": f"{build}/app/last-sip"}
    if len(sys.argv) > 4:
        games["other game"] = sys.argv[4]
    data = tempfile.mkdtemp(prefix="lastsip-window-cpu-")

    def game(binary, n):
        return [binary, "--autoplay", "--seed", "3", "--speed", "4", "--renderer", "software", "--frames", str(n),
                "--data-dir", data]

    programs = {"bare SDL window": lambda n: [f"{build}/bench/last-sip-bare-window", "--frames", str(n)]}
    for name, binary in games.items():
        programs[name] = lambda n, b=binary: game(b, n)
    per_frame = {name: [] for name in programs}
    for _ in range(runs):
        for name, cmd in programs.items():
            whole, one = cpu(cmd(frames)), cpu(cmd(1))
            per_frame[name].append((whole - one) * 1000.0 / (frames - 1))
    bare = statistics.median(per_frame["bare SDL window"])
    for name, values in per_frame.items():
        med = statistics.median(values)
        line = f"{name}: {med:.3f} ms CPU per frame (runs {', '.join(f'{v:.3f}' for v in values)})"
        if name != "bare SDL window":
            line += f", {med - bare:.3f} ms beyond the bare window"
        print(line)


if __name__ == "__main__":
    main()
