#!/usr/bin/env python3
"""Draws the win clip and encodes it to Theora: assets/Video/Win.ogv.

540x960 (portrait, the default window's size, where it is shown 1:1), 24 fps, 84 frames =
3.5 s, 4:2:0, no sound, no text. The drawing is laid out on a 360x640 grid and drawn at
SCALE times that (1.5 unless given). SCALE 3 draws it at 1080x1920: Video/Win1080.ogv,
which the game plays in windows of that size instead of scaling the small one up.
A golden cup rises into a soft halo and settles; a shine sweeps across it; sparkles rise
from its rim and confetti falls. Frames are drawn here as RGB and piped to ffmpeg
(libtheora). 540 is not a multiple of 16, so the stream carries a cropped picture, which
the engine's decoder has to honour. Fixed seed, so reruns draw the same frames.

Usage: gen_win_clip.py OUT.ogv [SCALE [QUALITY]]   (QUALITY: ffmpeg's Theora -q:v, 0-10, 4 unless given)
Needs ffmpeg; standard library otherwise.
"""
import math
import random
import subprocess
import sys

S = float(sys.argv[2]) if len(sys.argv) > 2 else 1.5  # pixels per unit of the 360x640 layout
W, H = int(360 * S), int(640 * S)
FPS = 24
FRAMES = 84
CX = W // 2
RIM_Y = int(236 * S)  # rim height of the cup at rest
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
    hx, hy = CX, RIM_Y + 40 * S
    for y in range(H):
        v = y / (H - 1)
        top, bottom = (38, 18, 70), (10, 16, 44)
        base = [lerp(top[i], bottom[i], v) for i in range(3)]
        for x in range(W):
            d = math.hypot(x - hx, (y - hy) * 0.9) / (230.0 * S)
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

    # Rows in layout units (u = dy / S), widths scaled.
    bowl_h, bowl_w = 120, 72
    for dy in range(0, int((bowl_h + 96) * S)):
        u = dy / S
        if u < 8:                                # rolled rim
            span(dy, (bowl_w + 4) * S)
        elif u < bowl_h:                         # bowl: half an ellipse
            k = (u - 8) / (bowl_h - 8)
            span(dy, bowl_w * S * math.sqrt(max(0.0, 1 - k * k * 0.92)))
        elif u < bowl_h + 60:                    # stem with a knot in the middle
            k = (u - bowl_h) / 60
            span(dy, S * (9 + 9 * math.exp(-((k - 0.45) / 0.12) ** 2) + 14 * math.exp(-(k / 0.08) ** 2)))
        elif u < bowl_h + 78:                    # foot
            k = (u - bowl_h - 60) / 18
            span(dy, S * (22 + 26 * k))
        else:                                    # plinth, a shade darker
            dark = [(int(r * 0.7), int(g * 0.7), int(b * 0.7)) for r, g, b in [gold(v / 30.0) for v in range(-30, 31)]]
            half = int(58 * S)
            spans.append((dy, -half, [dark[min(60, max(0, int((x + half) / (2 * half) * 60)))]
                                      for x in range(-half, half + 1)]))
    return spans


def handles():
    """Pixels of the two handles: thick half-rings on each side of the bowl."""
    pts = []
    for side in (-1, 1):
        cx, cy = int(side * 70 * S), int(44 * S)
        for dy in range(int(-34 * S), int(35 * S)):
            for dx in range(0, int(40 * S)):
                r = math.hypot(dx / 1.15, dy) / S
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
    if len(sys.argv) not in (2, 3, 4):
        sys.exit("usage: gen_win_clip.py OUT.ogv [SCALE [QUALITY]]")
    quality = sys.argv[3] if len(sys.argv) > 3 else "4"
    rng = random.Random(2024)
    glows = [background(0.55 + 0.45 * (0.5 - 0.5 * math.cos(2 * math.pi * k / 12))) for k in range(12)]
    cup = cup_rows()
    handle = handles()
    sparkles = [(0.45 + 0.055 * i + rng.uniform(0, 0.04), rng.uniform(-70, 70) * S, rng.uniform(70, 150) * S,
                 rng.uniform(0, 6.28)) for i in range(48)]
    colours = [(235, 70, 80), (70, 200, 235), (250, 220, 70), (110, 220, 120), (240, 130, 210)]
    confetti = [(rng.uniform(0, 360) * S, rng.uniform(-520, -10) * S, rng.uniform(110, 200) * S, rng.uniform(0, 6.28),
                 rng.choice(colours)) for _ in range(70)]

    ff = subprocess.Popen(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W}x{H}",
                           "-r", str(FPS), "-i", "-", "-an", "-c:v", "libtheora", "-q:v", quality,
                           "-g", "24",  # a key frame a second, not ffmpeg's every 12: 6% smaller
                           "-pix_fmt", "yuv420p", "-fflags", "+bitexact", sys.argv[1]], stdin=subprocess.PIPE)
    for f in range(FRAMES):
        t = f / FPS
        frame = bytearray(glows[f % 12]) if t > 0.6 else bytearray(glows[0])
        rise = 0.0 if t >= 0.8 else (1 - ease_out_back(t / 0.8)) * 430 * S
        bob = 3 * S * math.sin(2 * math.pi * (t - 0.8) / 1.6) if t >= 0.8 else 0.0
        top = int(RIM_Y + rise + bob)
        shine = (-120 + (t - 1.0) * 260) * S  # a diagonal band crossing the cup from 1.0 s
        for dy, x0, cols in cup:
            y = top + dy
            if not 0 <= y < H:
                continue
            row = bytearray(b"".join(bytes(c) for c in cols))
            band = int(shine - dy * 0.5) - x0
            for k in range(max(0, band - int(6 * S)), min(len(cols), band + int(6 * S))):
                c = mix(cols[k], (255, 250, 225), 0.7 * (1 - abs(k - band) / (6 * S)))
                row[k * 3:k * 3 + 3] = bytes(c)
            i = (y * W + CX + x0) * 3
            frame[i:i + len(row)] = row
        for dy, dx, c in handle:
            put(frame, CX + dx, top + dy, c)
        for birth, sx, speed, ph in sparkles:
            age = t - birth
            if not 0 <= age < 1.3:
                continue
            x = int(CX + sx + 8 * S * math.sin(ph + age * 3))
            y = int(top - 6 * S - speed * age)
            size = int(S * (1 + 4 * abs(math.sin(ph + age * 9)) * (1 - age / 1.3)))
            c = mix((255, 255, 255), (255, 220, 120), age / 1.3)
            # A four-pointed star, its arms as thick as a layout unit.
            for k in range(-size, size + 1):
                arm = max(1, int(round(S)))
                for w in range(-(arm // 2), arm - arm // 2):
                    put(frame, x + k, y + w, c)
                    put(frame, x + w, y + k, c)
        if t >= 0.6:
            for x0, y0, speed, ph, c in confetti:
                age = t - 0.6
                x = int(x0 + 18 * S * math.sin(ph + age * 2.5))
                y = int(y0 + speed * age)
                wide = int(S * (1 + 3 * abs(math.cos(ph + age * 6))))  # a flat piece turning over
                for yy in range(max(0, y), min(H, y + int(7 * S))):
                    i = (yy * W + max(0, x - wide)) * 3
                    n = max(0, min(W, x + wide + 1) - max(0, x - wide))
                    frame[i:i + 3 * n] = bytes(c) * n
        ff.stdin.write(frame)
    ff.stdin.close()
    if ff.wait() != 0:
        sys.exit("gen_win_clip: ffmpeg failed")


if __name__ == "__main__":
    main()
