"""Small synthesis kit the sound generators share: oscillators, envelopes, filters, a room.

Everything works on plain lists of floats at RATE and is deterministic (seeded noise), so
reruns write identical files. Standard library only.
"""
import math
import random

RATE = 44100
TAU = 2 * math.pi

NOTE_INDEX = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3,
              "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}


def freq(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((NOTE_INDEX[pitch] + 12 * (octave - 4)) / 12.0)


def buffer(seconds, rate=RATE):
    return [0.0] * int(round(seconds * rate))


def add(out, start, samples, gain=1.0, wrap=False):
    """Mixes `samples` into `out` from `start` seconds; `wrap` for circular loops."""
    n = len(out)
    first = int(round(start * RATE))
    for i, v in enumerate(samples):
        j = first + i
        if wrap:
            j %= n
        elif j >= n:
            break
        out[j] += gain * v


def env_ad(count, attack, decay, rate=RATE):
    """Linear attack then exponential decay (time constant `decay`)."""
    a = max(1, int(attack * rate))
    return [(i / a) if i < a else math.exp(-(i - a) / (decay * rate)) for i in range(count)]


def tail_fade(samples, seconds=0.03):
    """Ends on silence so the clip never clicks when it stops."""
    k = min(len(samples), int(seconds * RATE))
    for i in range(k):
        samples[len(samples) - k + i] *= 1.0 - (i + 1) / k
    return samples


def tone(seconds, f0, f1=None, partials=((1, 1.0),), attack=0.005, decay=0.2, vibrato=0.0, vib_rate=5.5):
    """A pitched note gliding from f0 to f1 (exponentially), with harmonic partials."""
    f1 = f0 if f1 is None else f1
    count = int(seconds * RATE)
    env = env_ad(count, attack, decay)
    out = [0.0] * count
    phase = 0.0
    ratio = f1 / f0
    for i in range(count):
        u = i / count
        f = f0 * ratio ** u
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        phase += TAU * f / RATE
        s = 0.0
        for h, a in partials:
            s += a * math.sin(h * phase)
        out[i] = s * env[i]
    return tail_fade(out, 0.012)


def bell(seconds, f, ratios=((1.0, 1.0, 1.0), (2.76, 0.45, 0.45), (5.40, 0.22, 0.25), (8.93, 0.10, 0.12)),
         decay=0.6):
    """Glassy, inharmonic partials (ratio, amplitude, decay share) decaying at their own rates."""
    count = int(seconds * RATE)
    out = [0.0] * count
    for r, amp, share in ratios:
        if f * r > 12000:
            continue  # partials up there only whistle
        d = decay * share
        w = TAU * f * r / RATE
        for i in range(count):
            out[i] += amp * math.sin(w * i) * math.exp(-i / (d * RATE)) * min(1.0, i / 40.0)
    return out


def noise(count, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def svf(samples, cutoff, q=0.5, mode="band"):
    """State-variable filter; `cutoff` a number or a per-sample list of Hz."""
    low = band = 0.0
    out = [0.0] * len(samples)
    fixed = not isinstance(cutoff, list)
    f = 2 * math.sin(math.pi * min(cutoff, RATE / 6) / RATE) if fixed else 0.0
    for i, x in enumerate(samples):
        if not fixed:
            f = 2 * math.sin(math.pi * min(cutoff[i], RATE / 6) / RATE)
        high = x - low - q * band
        band += f * high
        low += f * band
        out[i] = band if mode == "band" else low if mode == "low" else high
    return out


def lowpass(samples, hz):
    """One-pole low-pass: softens without ringing."""
    a = 1 - math.exp(-TAU * hz / RATE)
    y = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y += a * (x - y)
        out[i] = y
    return out


def room(samples, mix=0.18, size=1.0, wrap=False):
    """A small warm room: four feedback combs into two all-passes. With `wrap` the input is
    treated as a loop and the room's steady state is returned (two passes), so the tail of
    the end rings into the start."""
    delays = [int(d * size) for d in (1557, 1617, 1491, 1422)]
    passes = 2 if wrap else 1
    n = len(samples)
    src = samples * passes
    wet = [0.0] * len(src)
    for d in delays:
        buf = [0.0] * d
        k = 0
        lp = 0.0
        for i, x in enumerate(src):
            y = buf[k]
            lp += 0.45 * (y - lp)  # damping: the walls take the highs
            buf[k] = x + 0.78 * lp
            k = (k + 1) % d
            wet[i] += y * 0.25
    for d, g in ((556, 0.5), (225, 0.5)):
        buf = [0.0] * d
        k = 0
        for i in range(len(wet)):
            b = buf[k]
            v = wet[i] + g * b
            buf[k] = v
            wet[i] = b - g * v
            k = (k + 1) % d
    if wrap:
        wet = wet[n:]
    return [x * (1 - mix) + w * mix for x, w in zip(samples, wet)]


def pluck(seconds, f, seed, damping=0.996, bright=0.5):
    """Karplus-Strong string: a warm plucked note."""
    period = max(2, int(round(RATE / f)))
    rng = random.Random(seed)
    ring = lowpass([rng.uniform(-1, 1) for _ in range(period)], 2000 + 6000 * bright)
    count = int(seconds * RATE)
    out = [0.0] * count
    k = 0
    prev = 0.0
    for i in range(count):
        v = ring[k]
        nxt = damping * 0.5 * (v + prev)
        prev = v
        ring[k] = nxt
        out[i] = v
        k = (k + 1) % period
    return out


def thump(seconds, f0=95.0, f1=42.0, decay=0.07):
    """A soft low body hit: a heartbeat's 'lub'."""
    return tone(seconds, f0, f1, partials=((1, 1.0), (2, 0.15)), attack=0.004, decay=decay)


def epiano(seconds, f):
    """Tine-like electric piano: a sine body with a quick bright attack partial."""
    body = tone(seconds, f, partials=((1, 1.0), (2, 0.22), (3, 0.04)), attack=0.006, decay=0.9)
    tine = bell(min(seconds, 0.4), f * 2, ratios=((1.0, 1.0, 1.0), (3.5, 0.3, 0.4)), decay=0.15)
    for i, v in enumerate(tine):
        body[i] += 0.25 * v
    return body
