#!/usr/bin/env python3
"""Peak check of the game's audio: each clip alone, then the worst mixes the game can make.

Prints every clip's peak in dBFS, then for each mix (the duel's moments that overlap, and
every clip at once over the music) the peak of the plain sum and the peak after the
device's limiter (engine/media/Limiter: the same steps, same ceiling and release). Each
mix is the worst alignment: every clip is placed so its own peak lands on the music's
loudest sample, turned to the same sign, at full volume as MusicManager starts them.

Usage: mix_check.py [MUSIC_DIR]   (default assets/Music; exit status 1 when a limited mix
reaches -1 dBFS or a clip alone does)
Needs sox; standard library otherwise.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_loop import decode  # noqa: E402

RATE = 44100
LIMIT_DB = -1.0  # what no mix may reach
CEILING = 0.870964  # the limiter's ceiling, -1.2 dBFS
RELEASE = 0.25  # seconds, as the limiter's default

# The duel's moments, with the clips that can sound together in each.
MIXES = [
    ("tap over the music", ["Tap"]),
    ("cup chosen and lifted", ["Tap", "Choose", "Lift"]),
    ("magnifier on poison", ["Tap", "LoupePoison", "Choose"]),
    ("magnifier on water", ["Tap", "LoupeWater", "Choose"]),
    ("player drinks water", ["Gulp", "Relief", "Lift"]),
    ("player drinks poison", ["Gulp", "Cough", "Lift"]),
    ("rival drinks poison", ["Gulp", "Bomb"]),
    ("bandage", ["Tap", "Heal"]),
    ("level won", ["Bomb", "Gulp", "LevelWon", "Tap"]),
    ("game over", ["Cough", "Gulp", "GameOver", "Tap"]),
    ("whole game won", ["Bomb", "Gulp", "Win", "LevelWon", "Tap"]),
    ("a rack presented, your turn", ["Tap", "Turntable", "YourTurn"]),
    ("rival drinks water, your turn", ["Gulp", "Relief", "YourTurn", "Turntable"]),
]
MUSIC = ["BkMusic", "BkMusic2", "BkMusic3", "MenuMusic"]


def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def peak_at(x):
    i = max(range(len(x)), key=lambda k: abs(x[k]))
    return i, x[i]


def limit(x):
    """engine::Limiter::Process on a mono stream."""
    recover = 1 - math.exp(-1 / (RELEASE * RATE))
    gain = 1.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        gain += (1 - gain) * recover
        if abs(v) * gain > CEILING:
            gain = CEILING / abs(v)
        out[i] = v * gain
    return out


def worst_mix(music, clips):
    """Sums the clips onto the music, every peak on the music's loudest sample, one sign."""
    centre, sign = peak_at(music)
    sign = 1.0 if sign >= 0 else -1.0
    before = max(peak_at(c)[0] for c in clips)
    after = max(len(c) - peak_at(c)[0] for c in clips)
    start = max(0, centre - before)
    out = music[start:centre + after]
    out += [0.0] * (centre + after - start - len(out))
    for c in clips:
        i, v = peak_at(c)
        s = sign * (1.0 if v >= 0 else -1.0)
        first = centre - start - i
        for k, w in enumerate(c):
            j = first + k
            if 0 <= j < len(out):
                out[j] += s * w
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Music")
    names = sorted(os.path.splitext(f)[0] for f in os.listdir(folder) if f.endswith(".ogg"))
    audio = {n: decode(os.path.join(folder, n + ".ogg")) for n in names}
    failed = False
    print(f"{'clip':<14}{'seconds':>8}{'peak dBFS':>11}")
    for n in names:
        p = abs(peak_at(audio[n])[1])
        failed |= db(p) >= LIMIT_DB
        print(f"{n:<14}{len(audio[n]) / RATE:>8.2f}{db(p):>11.2f}")
    sounds = [n for n in names if n not in MUSIC]
    mixes = [(f"{name}, duel music", "BkMusic", clips) for name, clips in MIXES]
    mixes.append(("every sound at once, duel music", "BkMusic", sounds))
    mixes.append(("every sound at once, menu music", "MenuMusic", sounds))
    print(f"\n{'mix':<44}{'sum dBFS':>10}{'limited dBFS':>14}")
    for name, music, clips in mixes:
        missing = [c for c in [music] + clips if c not in audio]
        if missing:
            print(f"{name:<44}  missing {', '.join(missing)}")
            failed = True
            continue
        mixed = worst_mix(audio[music], [audio[c] for c in clips])
        raw = max(abs(v) for v in mixed)
        limited = max(abs(v) for v in limit(mixed))
        failed |= db(limited) >= LIMIT_DB
        print(f"{name:<44}{db(raw):>10.2f}{db(limited):>14.2f}")
    print(f"\nevery clip and every limited mix below {LIMIT_DB:.1f} dBFS: {'FAIL' if failed else 'ok'}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
