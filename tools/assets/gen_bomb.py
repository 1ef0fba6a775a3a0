#!/usr/bin/env python3
"""Synthesises the poison sound (mono, 44.1 kHz, 16-bit WAV, 1.1 s) for assets/Music/Bomb.ogg.

Two gulps (short upward-bending "bloops" through a throat-like resonance), then a dull
low thud as the poison hits, then a choked rasp: band-limited noise shaken at about
30 Hz that fades out. Fixed seed, so reruns give the same file.

Usage: gen_bomb.py OUT.wav     (gen_media.sh encodes it to Ogg Vorbis)
Standard library only.
"""
import math
import random
import sys

from wavio import write_mono16

RATE = 44100
SECONDS = 1.1
N = int(RATE * SECONDS)


def gulp(out, start, f0, f1, length, gain):
    phase = 0.0
    first = int(start * RATE)
    count = int(length * RATE)
    for n in range(count):
        u = n / count
        f = f0 + (f1 - f0) * u * u
        phase += 2 * math.pi * f / RATE
        env = math.sin(math.pi * u) ** 1.5
        # A little of the second harmonic makes it wet rather than a pure beep.
        out[first + n] += gain * env * (math.sin(phase) + 0.25 * math.sin(2 * phase + 0.6))


def thud(out, start, gain):
    phase = 0.0
    first = int(start * RATE)
    rng = random.Random(7)
    lp = 0.0
    for n in range(N - first):
        t = n / RATE
        f = 42.0 + 70.0 * math.exp(-t / 0.05)
        phase += 2 * math.pi * f / RATE
        body = (1 - math.exp(-t / 0.002)) * math.exp(-t / 0.16)
        lp += 0.02 * (rng.uniform(-1, 1) - lp)  # dull, low noise for the impact
        out[first + n] += gain * body * (math.sin(phase) + 1.6 * lp * math.exp(-t / 0.04))


def rasp(out, start, length, gain):
    rng = random.Random(11)
    first = int(start * RATE)
    count = int(length * RATE)
    low = band = 0.0
    # A resonant state-variable filter round 700 Hz turns noise into a throaty hiss.
    f = 2 * math.sin(math.pi * 700 / RATE)
    q = 0.35
    for n in range(count):
        t = n / RATE
        high = rng.uniform(-1, 1) - low - q * band
        band += f * high
        low += f * band
        shake = 0.55 + 0.45 * math.sin(2 * math.pi * 31 * t)
        env = min(1.0, t / 0.03) * math.exp(-t / 0.12)
        out[first + n] += gain * env * shake * band


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_bomb.py OUT.wav")
    out = [0.0] * N
    gulp(out, 0.00, 190, 430, 0.11, 0.55)
    gulp(out, 0.19, 170, 400, 0.12, 0.60)
    thud(out, 0.40, 0.9)
    rasp(out, 0.52, 0.50, 0.9)
    # Fade the last 50 ms so the sound ends on silence.
    for n in range(N - int(0.05 * RATE), N):
        out[n] *= (N - n) / (0.05 * RATE)
    # As loud as the other stings, leaving the music and an overlapping sound room.
    write_mono16(sys.argv[1], out, RATE, 0.55)


if __name__ == "__main__":
    main()
