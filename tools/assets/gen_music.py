#!/usr/bin/env python3
"""Synthesises the duel's loop (mono, 44.1 kHz, 16-bit WAV) for assets/Music/BkMusic.ogg.

A sly parlour suspense piece at 96 bpm, sixteen bars in A minor (40 s): a pizzicato
walking bass, a clock that ticks on every eighth, a marimba tune that creeps round the
fifth, soft electric-piano chords and a quiet heartbeat on one and three. The second
eight bars answer the first: the tune doubled an octave up, the bass in eighths. Bright and close rather than
filtered, so it sits in front of the room without covering the sounds. Seamless by
construction: every note and the room's tail wrap round a circular buffer of one loop.

Each level has a loop of its own, so the duel builds as the game goes on: LEVEL 1 is the
piece above (Music/BkMusic, 40 s); LEVEL 2 (Music/BkMusic2) is the same tune at 107 bpm
(36 s) with the heart on every beat and the tune doubled throughout; LEVEL 3
(Music/BkMusic3) is at 120 bpm (32 s) with a driving eighth-note bass, ticks in
sixteenths, a low tremolo string pedal and a pounding heart.

Usage: gen_music.py OUT.wav [LEVEL]    (gen_media.sh encodes it with encode_loop.py)
Standard library only.
"""
import sys

from synth import RATE, add, buffer, epiano, freq, lowpass, noise, pluck, room, svf, thump, tone
from wavio import write_mono16

# Seconds per beat by level: each loop is a whole number of seconds.
BEATS = {1: 0.625, 2: 0.5625, 3: 0.5}
BARS = 16

CHORDS = [
    ["A3", "C4", "E4"], ["A3", "C4", "E4", "G4"], ["D3", "F3", "A3", "C4"], ["E3", "G#3", "B3", "D4"],
    ["A3", "C4", "E4"], ["F3", "A3", "C4", "E4"], ["D3", "F3", "A3", "B3"], ["E3", "G#3", "B3", "D4"],
]
BASS = [
    ["A2", "C3", "E3", "C3"], ["A2", "E2", "G2", "G#2"], ["D3", "F3", "A3", "F3"], ["E2", "G#2", "B2", "D3"],
    ["A2", "C3", "E3", "G3"], ["F2", "A2", "C3", "A2"], ["D3", "A2", "E2", "G#2"], ["E2", "B2", "E2", "G#2"],
]
# (beat in the bar, note, beats)
TUNE = [
    [(0, "E5", .5), (1, "F5", .5), (1.5, "E5", .5), (2, "D#5", .5), (2.5, "E5", 1.5)],
    [(0, "C5", .5), (1, "B4", .5), (1.5, "A4", 1.5), (3.5, "E4", .5)],
    [(0, "F5", .5), (1, "G5", .5), (1.5, "F5", .5), (2, "E5", .5), (2.5, "D5", 1.5)],
    [(0, "G#4", .5), (1, "B4", .5), (1.5, "D5", .5), (2, "F5", 1), (3, "E5", 1)],
    [(0, "E5", .5), (1, "F5", .5), (1.5, "E5", .5), (2, "D#5", .5), (2.5, "E5", 1), (3.5, "A5", .5)],
    [(0, "C6", 1), (1, "A5", .5), (1.5, "F5", .5), (2, "C5", 2)],
    [(0, "D5", .5), (0.5, "F5", .5), (1, "A5", 1), (2, "G#5", .5), (2.5, "B5", .5), (3, "E5", 1)],
    [(0, "A4", 1.5), (2, "C5", .5), (2.5, "B4", .5), (3, "G#4", 1)],
]


def marimba(seconds, f):
    # A struck bar: the fundamental and its fourth partial, which dies fast.
    body = tone(seconds, f, partials=((1, 1.0),), attack=0.002, decay=0.28)
    bright = tone(min(seconds, 0.2), f * 3.93, attack=0.001, decay=0.03)
    for i, v in enumerate(bright):
        body[i] += 0.25 * v
    return body


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] not in ("1", "2", "3")):
        sys.exit("usage: gen_music.py OUT.wav [LEVEL]   (LEVEL 1, 2 or 3)")
    level = int(sys.argv[2]) if len(sys.argv) == 3 else 1
    BEAT = BEATS[level]
    LOOP = BARS * 4 * BEAT
    out = buffer(LOOP)
    bar = 4 * BEAT
    tick_hi = tone(0.05, 2200, 1900, partials=((1, 1.0), (2.3, 0.3)), attack=0.0005, decay=0.008)
    tick_lo = tone(0.06, 1500, 1350, partials=((1, 1.0), (2.3, 0.3)), attack=0.0005, decay=0.012)
    shaker = svf(noise(int(0.05 * RATE), 91), 8000, 0.6)
    shaker = [v * (1 - i / len(shaker)) ** 4 for i, v in enumerate(shaker)]
    for b in range(BARS):
        start = b * bar
        phrase, answer = b % 8, b >= 8 or level >= 2
        for k, note in enumerate(BASS[phrase]):
            string = lowpass(pluck(0.9, freq(note), seed=300 + 4 * b + k, damping=0.992, bright=0.35), 2500)
            add(out, start + k * BEAT, string, 0.55, wrap=True)
            if level == 3:
                # Driving eighths: every and, the note again, muted.
                push = lowpass(pluck(0.3, freq(note), seed=700 + 4 * b + k, damping=0.97, bright=0.3), 1800)
                add(out, start + (k + 0.5) * BEAT, push, 0.3, wrap=True)
            elif answer and k % 2 == 1:
                # The and of two and four: the same note an octave down, plucked softer.
                low = lowpass(pluck(0.5, freq(note) / 2, seed=500 + 4 * b + k, damping=0.99, bright=0.3), 2000)
                add(out, start + (k + 0.5) * BEAT, low, 0.35, wrap=True)
        for beat, length, gain in ((0, 1.8, 0.07), (2.5, 1.2, 0.05)):
            for note in CHORDS[phrase]:
                add(out, start + beat * BEAT, epiano(length * BEAT + 0.5, freq(note)), gain, wrap=True)
        for beat, note, length in TUNE[phrase]:
            add(out, start + beat * BEAT, marimba(length * BEAT + 0.4, freq(note)), 0.32, wrap=True)
            if answer:
                add(out, start + beat * BEAT, marimba(length * BEAT + 0.3, 2 * freq(note)), 0.12, wrap=True)
        ticks = 16 if level == 3 else 8
        for e in range(ticks):
            t = start + e * 4 * BEAT / ticks
            on_beat = e % (ticks // 4) == 0
            add(out, t, tick_lo if on_beat else tick_hi, 0.07 if on_beat else 0.045, wrap=True)
            if not on_beat:
                add(out, t, shaker, 0.03, wrap=True)
        # The heart under it all: lub-dub on one and three, then on every beat as it builds.
        for beat in (0, 2) if level == 1 else (0, 1, 2, 3):
            loud = 1.0 if level < 3 else 1.25
            add(out, start + beat * BEAT, thump(0.3, 80, 40, 0.08), 0.45 * loud, wrap=True)
            add(out, start + beat * BEAT + (0.2 if level == 1 else 0.32 * BEAT), thump(0.3, 70, 38, 0.06),
                0.25 * loud, wrap=True)
        if level == 3:
            # A low string pedal on the chord's root, trembling in sixteenths.
            root = freq(BASS[phrase][0]) / 2
            pedal = tone(bar + 0.3, root, partials=[(h, 0.8 / h) for h in range(1, 6)], attack=0.08, decay=bar,
                         vibrato=0.004)
            step = int(BEAT / 4 * RATE)
            pedal = [v * (0.65 + 0.35 * ((i // step) % 2)) for i, v in enumerate(pedal)]
            add(out, start, lowpass(pedal, 900), 0.16, wrap=True)
    out = room(out, 0.18, wrap=True)
    write_mono16(sys.argv[1], out, RATE, 0.35)  # about -9 dBFS: under the sounds


if __name__ == "__main__":
    main()
