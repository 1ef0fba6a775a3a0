#!/usr/bin/env python3
"""Peak of what the game really sends to the sound device during an autoplay run.

Runs the game with SDL's disk audio driver (the mix after the limiter, as 32-bit float
samples, mono as the game opens the device, written to a file instead of a sound card), then prints the overall peak and every
second that came within 6 dB of full scale. It complements mix_check.py, which mixes the
worst alignments on paper; this is the game's own mixer and its real timing.

Usage: device_peak.py [GAME_BINARY] [SECONDS] [CHANNELS]
       (defaults: build/app/last-sip, 90 s of game, 1 channel)
Exit status 1 when the peak reaches -1 dBFS. Standard library only.
"""
import array
import math
import os
import subprocess
import sys
import tempfile

RATE = 44100


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "build", "app", "last-sip")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 90.0
    channels = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "mix.raw")
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw, SDL_VIDEODRIVER="dummy")
        subprocess.run([binary, "--scene", "Game", "--autoplay", "--seed", "3", "--data-dir", work, "--lang", "en",
                        "--frames", str(int(seconds * 60))], env=env, check=True, capture_output=True)
        samples = array.array("f")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
    frames = len(samples) // channels
    peak = max((abs(v) for v in samples), default=0.0)
    db = 20 * math.log10(peak) if peak > 0 else -math.inf
    print(f"{frames / RATE:.1f} s of device output, peak {db:.2f} dBFS")
    for s in range(frames // RATE):
        p = max(abs(v) for v in samples[channels * RATE * s:channels * RATE * (s + 1)])
        if p > 0.5:
            print(f"  second {s:>3}: {20 * math.log10(p):6.2f} dBFS")
    ok = db < -1.0
    print("below -1.0 dBFS: " + ("ok" if ok else "FAIL"))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
