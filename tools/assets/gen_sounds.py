#!/usr/bin/env python3
"""Synthesises the duel's short sounds (mono, 44.1 kHz, 16-bit WAV) for assets/Music/.

Each clip is written normalised to its own peak (CLIPS below): the peaks leave headroom
for the music and for sounds that overlap, and mix_check.py measures the sum.

Usage: gen_sounds.py OUT_DIR [NAME...]   (gen_media.sh encodes them to Ogg Vorbis)
Standard library only; fixed seeds, so reruns give the same files.
"""
import os
import sys

from synth import (RATE, add, bell, buffer, env_ad, freq, lowpass, noise, pluck, room, svf,
                   tail_fade, thump, tone)
from wavio import write_mono16


def tap():
    # A soft felt-tipped knock: short enough to sit under every press.
    out = tone(0.07, 820, 520, partials=((1, 1.0), (2.1, 0.2)), attack=0.001, decay=0.012)
    click = svf(noise(len(out), 3), 3500, 0.6)
    env = env_ad(len(out), 0.0005, 0.004)
    return [a + 0.35 * c * e for a, c, e in zip(out, click, env)]


def choose():
    # A fingernail on glass: the chosen cup rings.
    out = buffer(0.55)
    add(out, 0.0, bell(0.55, freq("E6"), decay=0.5))
    add(out, 0.0, tone(0.05, 300, 180, attack=0.001, decay=0.015), 0.5)
    return room(out, 0.15)


def lift():
    # Glass lifted off the wood: a short scrape, then air as it rises.
    n = int(0.6 * RATE)
    sweep = [500 + 1600 * (i / n) ** 0.7 for i in range(n)]
    air = svf(noise(n, 5), sweep, 0.9)
    env = [min(1.0, i / (0.18 * RATE)) * (1 - i / n) ** 1.5 for i in range(n)]
    out = lowpass([a * e for a, e in zip(air, env)], 3000)
    scrape = svf(noise(int(0.09 * RATE), 6), 2400, 0.3)
    add(out, 0.0, [s * (1 - i / len(scrape)) for i, s in enumerate(scrape)], 0.5)
    add(out, 0.02, bell(0.4, freq("B6"), decay=0.25), 0.12)
    return out


def gulp_shape(f0, f1, length):
    # An upward-bending bloop through a throat-like resonance.
    n = int(length * RATE)
    out = tone(length, f0, f1, partials=((1, 1.0), (2, 0.3)), attack=0.01, decay=length)
    for i in range(n):
        u = i / n
        out[i] *= (1 - u) ** 0.6
    return svf(out, 600, 1.2, "low")


def gulp():
    out = buffer(0.95)
    for start, f0, f1, g in ((0.0, 150, 360, 1.0), (0.28, 140, 330, 0.9), (0.56, 130, 310, 0.8)):
        add(out, start, gulp_shape(f0, f1, 0.13), g)
        # The swallow's wet click after each gulp.
        click = svf(noise(int(0.02 * RATE), int(start * 100) + 9), 1800, 1.2)
        add(out, start + 0.14, [v * e for v, e in zip(click, env_ad(len(click), 0.002, 0.004))], 0.3)
    return room(out, 0.1)


def exhale(seconds, seed, f1=700, f2=1150):
    # Breath through an open mouth: noise through two formants.
    n = int(seconds * RATE)
    src = noise(n, seed)
    a = svf(src, f1, 0.35)
    b = svf(src, f2, 0.45)
    env = [min(1.0, i / (0.08 * RATE)) * (1 - i / n) ** 2 for i in range(n)]
    return [(x + 0.6 * y) * e for x, y, e in zip(a, b, env)]


def relief():
    # "Phew": a long breath out, and a small bright chime that says safe.
    out = buffer(1.3)
    add(out, 0.0, exhale(0.9, 21), 1.0)
    add(out, 0.12, bell(1.0, freq("C6"), decay=0.8), 0.22)
    add(out, 0.22, bell(1.0, freq("G6"), decay=0.7), 0.16)
    return room(out, 0.2)


def cough_burst(seed, pitch):
    n = int(0.16 * RATE)
    src = noise(n, seed)
    voiced = tone(0.16, pitch, pitch * 0.8, partials=((1, 1.0), (2, 0.5), (3, 0.3)), attack=0.002, decay=0.05)
    mixed = [0.8 * s + 0.5 * v for s, v in zip(src, voiced)]
    a = svf(mixed, 500, 0.4)
    b = svf(mixed, 1700, 0.5)
    env = env_ad(n, 0.004, 0.045)
    return [(x + 0.7 * y) * e for x, y, e in zip(a, b, env)]


def cough():
    # The player's poison: two rough coughs, then a heart that pounds and slows.
    out = buffer(2.4)
    add(out, 0.0, cough_burst(31, 210), 1.0)
    add(out, 0.22, cough_burst(32, 190), 0.85)
    for k, t in enumerate((0.7, 1.25, 1.85)):
        g = 1.0 - 0.2 * k
        add(out, t, thump(0.25), 0.9 * g)
        add(out, t + 0.17, thump(0.25, 80, 38, 0.06), 0.6 * g)
    return room(out, 0.12)


def heal():
    # The bandage: a warm rising arpeggio with a shimmer.
    out = buffer(1.2)
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        add(out, 0.07 * k, tone(0.8, freq(name), partials=((1, 1.0), (2, 0.25), (3, 0.08)), attack=0.01,
                                decay=0.35), 0.45)
    shimmer = svf(noise(int(0.9 * RATE), 41), 6500, 0.3)
    env = [min(1.0, i / (0.2 * RATE)) * (1 - i / len(shimmer)) ** 2 for i in range(len(shimmer))]
    add(out, 0.1, lowpass([s * e for s, e in zip(shimmer, env)], 9000), 0.12)
    return room(out, 0.25)


def loupe_water():
    # The magnifier shows water: bubbles rising, then a clear major ping.
    out = buffer(0.9)
    for k, (t, f) in enumerate(((0.0, 500), (0.06, 650), (0.11, 820), (0.15, 1000))):
        add(out, t, tone(0.07, f, f * 1.9, attack=0.002, decay=0.03), 0.35 + 0.05 * k)
    add(out, 0.2, bell(0.7, freq("G5"), decay=0.6), 0.5)
    add(out, 0.28, bell(0.62, freq("D6"), decay=0.55), 0.4)
    return room(out, 0.2)


def loupe_poison():
    # The magnifier finds poison: a low hit and a sour tritone that sinks.
    out = buffer(1.2)
    add(out, 0.0, thump(0.5, 120, 40, 0.12), 1.0)
    for name, g in (("A2", 0.5), ("D#3", 0.4), ("A3", 0.25)):
        f = freq(name)
        note = tone(1.1, f, f * 0.94, partials=[(h, 1.0 / h) for h in range(1, 8)], attack=0.03, decay=0.5,
                    vibrato=0.012, vib_rate=7.0)
        add(out, 0.02, svf(note, 900, 0.7, "low"), g)
    return room(out, 0.2)


def brass(seconds, f, decay=0.6, open_hz=2400):
    # A round brass-like note: bright harmonics behind a filter that opens on the attack.
    n = int(seconds * RATE)
    raw = tone(seconds, f, partials=[(h, 1.0 / h) for h in range(1, 10)], attack=0.02, decay=decay, vibrato=0.004)
    cutoff = [400 + open_hz * min(1.0, i / (0.05 * RATE)) * (0.5 + 0.5 * (1 - i / n)) for i in range(n)]
    return svf(raw, cutoff, 0.8, "low")


def level_won():
    out = buffer(1.9)
    for t, name, length in ((0.0, "C5", 0.18), (0.16, "E5", 0.18), (0.32, "G5", 0.18), (0.5, "C6", 1.2)):
        add(out, t, brass(length + 0.2, freq(name), decay=length), 0.5)
    add(out, 0.5, bell(1.3, freq("C7"), decay=0.9), 0.15)
    add(out, 0.5, brass(1.3, freq("G4"), decay=1.0), 0.25)
    return room(out, 0.22)


def game_over():
    # Four falling notes, the last one drooping.
    out = buffer(2.5)
    for t, name, length in ((0.0, "G4", 0.38), (0.42, "F#4", 0.38), (0.84, "F4", 0.38)):
        add(out, t, brass(length, freq(name), decay=0.3, open_hz=1200), 0.5)
    last = brass(1.4, freq("E4"), decay=1.0, open_hz=1000)
    n = len(last)
    # A slow wah while it droops.
    add(out, 1.26, [v * (0.6 + 0.4 * abs(((i / n) * 3) % 1 - 0.5) * 2) for i, v in enumerate(last)], 0.55)
    add(out, 1.26, brass(1.4, freq("E3"), decay=1.0, open_hz=600), 0.3)
    return room(out, 0.2)


def win():
    # The whole game won: a fanfare that lands on a big chord with sparkles.
    out = buffer(3.2)
    for t, name in ((0.0, "G4"), (0.14, "C5"), (0.28, "E5"), (0.42, "G5")):
        add(out, t, brass(0.3, freq(name), decay=0.2), 0.42)
    for name, g in (("C4", 0.3), ("G4", 0.3), ("C5", 0.35), ("E5", 0.3), ("G5", 0.25), ("C6", 0.3)):
        add(out, 0.6, brass(2.4, freq(name), decay=1.4), g)
    for k in range(9):
        f = freq(("C7", "G6", "E7", "C7", "G7", "E6", "C7", "G6", "E7")[k])
        add(out, 0.65 + 0.17 * k, bell(0.6, f, decay=0.4), 0.10)
    return room(out, 0.25)


def your_turn():
    # The turn comes back to you: two soft rising marimba-like notes, a nudge, not a fanfare.
    out = buffer(0.6)
    for t, name in ((0.0, "E5"), (0.11, "A5")):
        f = freq(name)
        add(out, t, tone(0.45, f, partials=((1, 1.0), (3.93, 0.18)), attack=0.002, decay=0.16), 0.6)
    return room(out, 0.15)


def turntable():
    # The lazy Susan's half turn (2 s): a low wooden rumble that swells and settles, the
    # bearing's ticks slowing towards the stop.
    seconds = 2.0
    n = int(seconds * RATE)
    rumble = lowpass(svf(noise(n, 61), 180, 0.9), 600)
    env = [(min(1.0, i / (0.25 * RATE)) * (1 - i / n) ** 0.8) for i in range(n)]
    out = [r * e * 0.9 for r, e in zip(rumble, env)]
    tick = tone(0.03, 1700, 1500, partials=((1, 1.0), (2.4, 0.3)), attack=0.0005, decay=0.006)
    t, gap = 0.05, 0.07
    while t < seconds - 0.1:
        add(out, t, tick, 0.18 * (1 - t / seconds))
        t += gap
        gap *= 1.09
    add(out, seconds - 0.12, thump(0.12, 140, 70, 0.03), 0.5)
    return room(out, 0.12)


# name -> (synthesis, peak of the written clip, 0..1)
CLIPS = {
    "Tap": (tap, 0.35),
    "Choose": (choose, 0.40),
    "Lift": (lift, 0.35),
    "Gulp": (gulp, 0.50),
    "Relief": (relief, 0.45),
    "Cough": (cough, 0.55),
    "Heal": (heal, 0.45),
    "LoupeWater": (loupe_water, 0.45),
    "LoupePoison": (loupe_poison, 0.50),
    "LevelWon": (level_won, 0.50),
    "GameOver": (game_over, 0.50),
    "Win": (win, 0.50),
    "YourTurn": (your_turn, 0.30),
    "Turntable": (turntable, 0.30),
}


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: gen_sounds.py OUT_DIR [NAME...]")
    out_dir = sys.argv[1]
    names = sys.argv[2:] or list(CLIPS)
    os.makedirs(out_dir, exist_ok=True)
    for name in names:
        make, peak = CLIPS[name]
        write_mono16(os.path.join(out_dir, name + ".wav"), tail_fade(make()), RATE, peak)


if __name__ == "__main__":
    main()
