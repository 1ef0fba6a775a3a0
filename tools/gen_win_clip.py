#!/usr/bin/env python3
"""Draws the win clip and encodes it to Theora: assets/Video/Win.ogv.

360x640 (portrait, like the canvas), 24 fps, 84 frames = 3.5 s, 4:2:0, no sound, no text.
A golden cup rises into a soft halo and settles; a shine sweeps across it; sparkles rise
from its rim and confetti falls. Frames are drawn here as RGB and piped to ffmpeg
(libtheora). 360 is not a multiple of 16, so the stream carries a cropped picture, which
the engine's decoder has to honour. Fixed seed, so reruns draw the same frames.

Usage: gen_win_clip.py OUT.ogv
Needs ffmpeg; standard library otherwise.
"""
import math
import random
import subprocess
import sys

W, H = 360, 640
FPS = 24
FRAMES = 84
CX = W // 2
RIM_Y = 236          # rim height of the cup at rest
GOLD_DARK = (120, 78, 8)
GOLD = (214, 162, 38)
GOLD_LIGHT = (255, 238, 160)


def lerp(a, b, u):
    return a + (b - a) * u


def mix(c0, c1, u):
    return tuple(int(lerp(c0[i], c1[i], u)) for i in range(3))


def gold(u):
    """Colour across a round surface; u in [-1, 1], lit from the upper left."""
    light = max(0.0, math.cos((u + 0.35) * math.pi / 2.2))
    c = mix(GOLD_DARK, GOLD, min(1.0, light * 1.3))
    glint = max(0.0, 1.0 - abs(u + 0.45) / 0.12)
    return mix(c, GOLD_LIGHT, glint)


def background(glow):
    """Night-blue gradient with a warm halo of strength glow (0..1) behind the cup."""
    rows = bytearray()
    hx, hy = CX, RIM_Y + 40
    for y in range(H):
        v = y / (H - 1)
        top, bottom = (38, 18, 70), (10, 16, 44)
        base = [lerp(top[i], bottom[i], v) for i in range(3)]
        for x in range(W):
            d = math.hypot(x - hx, (y - hy) * 0.9) / 230.0
            g = glow * max(0.0, 1.0 - d) ** 2
            rows += bytes((min(255, int(base[0] + 200 * g)), min(255, int(base[1] + 150 * g)),
                           min(255, int(base[2] + 60 * g))))
    return rows


def cup_rows():
    """The cup as horizontal spans relative to the rim centre: (dy, x0, colours)."""
    spans = []

    def span(dy, half, shade_half=None):
        shade_half = shade_half or half
        x0, x1 = int(round(-half)), int(round(half))
        colours = [gold(max(-1.0, min(1.0, x / shade_half))) for x in range(x0, x1 + 1)]
        spans.append((dy, x0, colours))

    bowl_h, bowl_w = 120, 72
    for dy in range(0, 8):                      # rolled rim
        span(dy, bowl_w + 4)
    for dy in range(8, bowl_h):                 # bowl: half an ellipse
        k = (dy - 8) / (bowl_h - 8)
        span(dy, bowl_w * math.sqrt(max(0.0, 1 - k * k * 0.92)))
    for dy in range(bowl_h, bowl_h + 60):       # stem with a knot in the middle
        k = (dy - bowl_h) / 60
        span(dy, 9 + 9 * math.exp(-((k - 0.45) / 0.12) ** 2) + 14 * math.exp(-(k / 0.08) ** 2))
    for dy in range(bowl_h + 60, bowl_h + 78):  # foot
        k = (dy - bowl_h - 60) / 18
        span(dy, 22 + 26 * k)
    for dy in range(bowl_h + 78, bowl_h + 96):  # plinth, a shade darker
        dark = [(int(r * 0.7), int(g * 0.7), int(b * 0.7)) for r, g, b in [gold(u / 30.0) for u in range(-30, 31)]]
        spans.append((dy, -58, [dark[min(60, max(0, int((x + 58) / 116 * 60)))] for x in range(-58, 59)]))
    return spans


def handles():
    """Pixels of the two handles: thick half-rings on each side of the bowl."""
    pts = []
    for side in (-1, 1):
        cx, cy = side * 70, 44
        for dy in range(-34, 35):
            for dx in range(0, 40):
                r = math.hypot(dx / 1.15, dy)
                if 24 <= r <= 33:
                    pts.append((cy + dy, cx + side * dx, gold(-0.2 * side + (r - 28) / 14)))
    return pts


def put(frame, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        i = (y * W + x) * 3
        frame[i:i + 3] = bytes(c)


def ease_out_back(u):
    s = 1.70158
    u -= 1
    return u * u * ((s + 1) * u + s) + 1


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_win_clip.py OUT.ogv")
    rng = random.Random(2024)
    glows = [background(0.55 + 0.45 * (0.5 - 0.5 * math.cos(2 * math.pi * k / 12))) for k in range(12)]
    cup = cup_rows()
    handle = handles()
    sparkles = [(0.45 + 0.055 * i + rng.uniform(0, 0.04), rng.uniform(-70, 70), rng.uniform(70, 150),
                 rng.uniform(0, 6.28)) for i in range(48)]
    colours = [(235, 70, 80), (70, 200, 235), (250, 220, 70), (110, 220, 120), (240, 130, 210)]
    confetti = [(rng.uniform(0, W), rng.uniform(-520, -10), rng.uniform(110, 200), rng.uniform(0, 6.28),
                 rng.choice(colours)) for _ in range(70)]

    ff = subprocess.Popen(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W}x{H}",
                           "-r", str(FPS), "-i", "-", "-an", "-c:v", "libtheora", "-q:v", "4",
                           "-pix_fmt", "yuv420p", "-fflags", "+bitexact", sys.argv[1]], stdin=subprocess.PIPE)
    for f in range(FRAMES):
        t = f / FPS
        frame = bytearray(glows[f % 12]) if t > 0.6 else bytearray(glows[0])
        rise = 0.0 if t >= 0.8 else (1 - ease_out_back(t / 0.8)) * 430
        bob = 3 * math.sin(2 * math.pi * (t - 0.8) / 1.6) if t >= 0.8 else 0.0
        top = int(RIM_Y + rise + bob)
        shine = -120 + (t - 1.0) * 260  # a diagonal band crossing the cup from 1.0 s
        for dy, x0, cols in cup:
            y = top + dy
            if not 0 <= y < H:
                continue
            row = bytearray(b"".join(bytes(c) for c in cols))
            band = int(shine - dy * 0.5) - x0
            for k in range(max(0, band - 6), min(len(cols), band + 6)):
                c = mix(cols[k], (255, 250, 225), 0.7 * (1 - abs(k - band) / 6))
                row[k * 3:k * 3 + 3] = bytes(c)
            i = (y * W + CX + x0) * 3
            frame[i:i + len(row)] = row
        for dy, dx, c in handle:
            put(frame, CX + dx, top + dy, c)
        for birth, sx, speed, ph in sparkles:
            age = t - birth
            if not 0 <= age < 1.3:
                continue
            x = int(CX + sx + 8 * math.sin(ph + age * 3))
            y = int(top - 6 - speed * age)
            size = int(1 + 4 * abs(math.sin(ph + age * 9)) * (1 - age / 1.3))
            c = mix((255, 255, 255), (255, 220, 120), age / 1.3)
            for k in range(-size, size + 1):
                put(frame, x + k, y, c)
                put(frame, x, y + k, c)
        if t >= 0.6:
            for x0, y0, speed, ph, c in confetti:
                age = t - 0.6
                x = int(x0 + 18 * math.sin(ph + age * 2.5))
                y = int(y0 + speed * age)
                wide = 1 + int(3 * abs(math.cos(ph + age * 6)))  # a flat piece turning over
                for yy in range(y, y + 7):
                    for xx in range(x - wide, x + wide + 1):
                        put(frame, xx, yy, c)
        ff.stdin.write(frame)
    ff.stdin.close()
    if ff.wait() != 0:
        sys.exit("gen_win_clip: ffmpeg failed")


if __name__ == "__main__":
    main()
