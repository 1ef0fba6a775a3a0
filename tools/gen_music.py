#!/usr/bin/env python3
"""Synthesises the background loop (mono, 44.1 kHz, 16-bit WAV) for assets/Music/BkMusic.ogg.

A minor pad (Am - F - Dm - E), a soft heartbeat and a sparse plucked arpeggio over a low
drone. The loop is seamless by construction: the track is rendered into a circular buffer
of exactly LOOP_SECONDS * RATE samples, every event and every chord fade that runs past
the end wraps round to the start, and the only continuous oscillators (drone, tremolo)
make a whole number of cycles per loop.

Usage: gen_music.py OUT.wav     (gen_media.sh encodes it to Ogg Vorbis)
Standard library only.
"""
import math
import sys

from wavio import write_mono16

RATE = 44100
LOOP_SECONDS = 32
N = RATE * LOOP_SECONDS
BEAT = 0.8            # 75 bpm: 40 beats per loop
CHORD_SECONDS = 8.0   # four chords per loop
FADE = 3.0            # chord cross-fade, centred on each chord change

NOTE_INDEX = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3,
              "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}


def freq(name):
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((NOTE_INDEX[pitch] + 12 * (octave - 4)) / 12.0)


CHORDS = [
    ["A2", "E3", "A3", "C4", "E4"],
    ["F2", "C3", "F3", "A3", "C4"],
    ["D2", "A2", "D3", "F3", "A3"],
    ["E2", "B2", "E3", "G#3", "B3"],   # the raised seventh pulls back to Am at the loop point
]
ARP = [
    ["A4", "C5", "E5", "A4", "B4", "C5", "E5", "C5", "A4", "E4"],
    ["A4", "C5", "F5", "C5", "A4", "F4", "A4", "C5", "F5", "A4"],
    ["D5", "F5", "A4", "D5", "E5", "F5", "A4", "F5", "D5", "A4"],
    ["B4", "E5", "G#4", "B4", "E5", "G#4", "B4", "D5", "B4", "G#4"],
]
ARP_PATTERN = [1, 0, 1, 1, 0, 1, 0, 0, 1, 0]  # which of the ten beats of each chord sound

TABLE_SIZE = 16384
PAD_HARMONICS = [1.0, 0.40, 0.18, 0.08, 0.03]
PAD_TABLE = [sum(a * math.sin(2 * math.pi * (h + 1) * i / TABLE_SIZE) for h, a in enumerate(PAD_HARMONICS))
             for i in range(TABLE_SIZE)]


def add_wrapped(out, start, samples, gain=1.0):
    """Adds samples at start (in samples, any integer), wrapping round the loop."""
    pos = start % N
    for s in samples:
        out[pos] += gain * s
        pos += 1
        if pos == N:
            pos = 0


def pad(out):
    for c, chord in enumerate(CHORDS):
        start = c * CHORD_SECONDS - FADE / 2
        length = CHORD_SECONDS + FADE
        count = int(round(length * RATE))
        # sin^2 in, cos^2 out over the same span: neighbouring chords sum to one.
        env = []
        for n in range(count):
            t = n / RATE
            if t < FADE:
                e = math.sin(0.5 * math.pi * t / FADE) ** 2
            elif t > length - FADE:
                e = math.cos(0.5 * math.pi * (t - (length - FADE)) / FADE) ** 2
            else:
                e = 1.0
            env.append(e)
        voice = [0.0] * count
        for k, name in enumerate(chord):
            gain = 0.16 if k == 0 else 0.10
            for detune in (0.9988, 1.0012):
                step = freq(name) * detune * TABLE_SIZE / RATE
                phase = (k * 977.0) % TABLE_SIZE
                for n in range(count):
                    voice[n] += gain * PAD_TABLE[int(phase) & (TABLE_SIZE - 1)]
                    phase += step
        add_wrapped(out, int(round(start * RATE)), [v * e for v, e in zip(voice, env)])


def thump():
    count = int(0.5 * RATE)
    buf = []
    phase = 0.0
    for n in range(count):
        t = n / RATE
        f = 48.0 + 30.0 * math.exp(-t / 0.03)
        phase += 2 * math.pi * f / RATE
        env = (1 - math.exp(-t / 0.004)) * math.exp(-t / 0.12)
        buf.append(env * math.sin(phase))
    return buf


def heartbeat(out):
    beat = thump()
    for b in range(round(LOOP_SECONDS / BEAT)):
        t = b * BEAT
        add_wrapped(out, int(round(t * RATE)), beat, 0.42)
        add_wrapped(out, int(round((t + 0.22) * RATE)), beat, 0.28)


def pluck(f):
    count = int(1.6 * RATE)
    return [(1 - math.exp(-n / RATE / 0.003)) * math.exp(-n / RATE / 0.35) *
            (math.sin(2 * math.pi * f * n / RATE) + 0.3 * math.sin(4 * math.pi * f * n / RATE))
            for n in range(count)]


def arpeggio(out):
    cache = {}
    for c, notes in enumerate(ARP):
        for i, name in enumerate(notes):
            if not ARP_PATTERN[i]:
                continue
            buf = cache.setdefault(name, pluck(freq(name)))
            t = c * CHORD_SECONDS + i * BEAT
            for delay, gain in ((0.0, 0.10), (0.6, 0.035), (1.2, 0.012)):
                add_wrapped(out, int(round((t + delay) * RATE)), buf, gain)


def drone_and_tremolo(out):
    # 55 Hz, 110 Hz and the 0.25 Hz tremolo all make whole cycles in 32 s.
    for n in range(N):
        t = n / RATE
        trem = 1.0 + 0.12 * math.sin(2 * math.pi * 0.25 * t)
        out[n] = out[n] * trem + 0.07 * math.sin(2 * math.pi * 55 * t) + 0.025 * math.sin(2 * math.pi * 110 * t)


def lowpass_circular(out, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    # The first lap only settles the filter state, so the second is periodic too.
    for lap in range(2):
        for n in range(N):
            y += a * (out[n] - y)
            if lap == 1:
                out[n] = y


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_music.py OUT.wav")
    out = [0.0] * N
    pad(out)
    heartbeat(out)
    arpeggio(out)
    drone_and_tremolo(out)
    lowpass_circular(out, 3200.0)
    write_mono16(sys.argv[1], out, RATE, 0.45)  # about -7 dBFS: background, under the sounds


if __name__ == "__main__":
    main()
