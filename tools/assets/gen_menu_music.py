#!/usr/bin/env python3
"""Synthesises the menu and loading theme (mono, 44.1 kHz, 16-bit WAV) for
assets/Music/MenuMusic.ogg.

A parlour tune at 96 bpm, eight bars in A minor (Am9 - Fmaj7 - Dm9 - E7): soft electric
piano comping, a plucked bass, a music-box melody and brushed ticks, in a warm room.
Lighter than the duel's loop, so the menu and the duel sound apart. Seamless by
construction: every note and the room's tail wrap round a circular buffer of exactly one
loop.

Usage: gen_menu_music.py OUT.wav     (gen_media.sh encodes it with encode_loop.py)
Standard library only.
"""
import sys

from synth import RATE, add, bell, buffer, epiano, freq, noise, pluck, room, svf
from wavio import write_mono16

BEAT = 0.625  # 96 bpm
BARS = 8
LOOP = BARS * 4 * BEAT

CHORDS = [  # two bars each
    ["A3", "C4", "E4", "G4", "B4"],
    ["F3", "A3", "C4", "E4"],
    ["D3", "F3", "A3", "C4", "E4"],
    ["E3", "G#3", "B3", "D4", "F4"],
]
BASS = ["A1", "F1", "D2", "E1"]
FIFTH = ["E2", "C2", "A2", "B1"]

# (beat, note, beats): a question in bars 1-4, its answer in bars 5-8.
MELODY = [
    (0, "E5", 1), (1, "A5", 0.5), (1.5, "B5", 0.5), (2, "C6", 1), (3, "B5", 0.5), (3.5, "A5", 0.5),
    (4, "G5", 1.5), (5.5, "E5", 0.5), (6, "G5", 2),
    (8, "F5", 1), (9, "A5", 0.5), (9.5, "C6", 0.5), (10, "E6", 1), (11, "D6", 0.5), (11.5, "C6", 0.5),
    (12, "B5", 1.5), (13.5, "A5", 0.5), (14, "G#5", 2),
    (16, "A5", 1), (17, "F5", 0.5), (17.5, "A5", 0.5), (18, "D6", 1), (19, "C6", 0.5), (19.5, "A5", 0.5),
    (20, "F5", 1.5), (21.5, "E5", 0.5), (22, "D5", 2),
    (24, "E5", 1), (25, "G#5", 0.5), (25.5, "B5", 0.5), (26, "D6", 1), (27, "C6", 0.5), (27.5, "B5", 0.5),
    (28, "G#5", 1), (29, "B5", 1), (30, "E5", 2),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_menu_music.py OUT.wav")
    out = buffer(LOOP)
    bar = 4 * BEAT
    for k, chord in enumerate(CHORDS):
        for b in range(2):
            start = (2 * k + b) * bar
            # Comping on 1 and the and of 2, a lighter touch on 4.
            for beat, length, gain in ((0, 1.4, 0.16), (1.5, 1.0, 0.12), (3, 0.8, 0.08)):
                for note in chord:
                    add(out, start + beat * BEAT, epiano(length * BEAT + 0.6, freq(note)), gain, wrap=True)
            add(out, start, pluck(1.2, freq(BASS[k]), seed=100 + 2 * k + b, damping=0.995, bright=0.2), 0.55,
                wrap=True)
            add(out, start + 2 * BEAT, pluck(1.0, freq(FIFTH[k]), seed=200 + 2 * k + b, damping=0.995,
                                             bright=0.2), 0.4, wrap=True)
    for beat, note, length in MELODY:
        add(out, beat * BEAT, bell(length * BEAT + 0.8, freq(note), decay=0.9), 0.2, wrap=True)
    # Brushes on the off-beats.
    tick = svf(noise(int(0.06 * RATE), 77), 7000, 0.5)
    tick = [v * (1 - i / len(tick)) ** 3 for i, v in enumerate(tick)]
    for b in range(BARS * 4):
        add(out, (b + 0.5) * BEAT, tick, 0.05 if b % 2 else 0.035, wrap=True)
    out = room(out, 0.25, wrap=True)
    write_mono16(sys.argv[1], out, RATE, 0.4)


if __name__ == "__main__":
    main()
