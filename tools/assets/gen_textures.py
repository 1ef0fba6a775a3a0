#!/usr/bin/env python3
"""Small tileable grey textures for the room, multiplied by the room's own paint and light:
Texture/Wood.png (grain for the table and the floorboards), Texture/Wallpaper.png
(stripes with a damask lozenge), Texture/Rug.png (a woven lattice, 256x256, its band
edges anti-aliased). Grey keeps the files small and leaves the colour to the painted mesh. Fixed seeds: reruns give identical files."""

import math
import os
import random
import sys

from pngio import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZE = 128
RUG_SIZE = 256


class PeriodicNoise:
    """Value noise on a lattice that wraps every `cells`, so the picture tiles."""

    def __init__(self, cells_u, seed, cells_v=None):
        rng = random.Random(seed)
        self.cu = cells_u
        self.cv = cells_v or cells_u
        self.grid = [[rng.random() for _ in range(self.cu)] for _ in range(self.cv)]

    def __call__(self, u, v):
        x, y = u * self.cu, v * self.cv
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g = self.grid
        r0, r1 = g[y0 % self.cv], g[(y0 + 1) % self.cv]
        c0, c1 = x0 % self.cu, (x0 + 1) % self.cu
        a = r0[c0] + (r0[c1] - r0[c0]) * fx
        b = r1[c0] + (r1[c1] - r1[c0]) * fx
        return a + (b - a) * fy


def grain(u, v, rings, warp, fibres):
    """Long grain along u: rings bent gently by noise, with fine fibres along the grain."""
    w = warp(u, v) * 0.7 + 0.12 * math.sin(2 * math.pi * u)
    ring = 0.5 + 0.5 * math.sin(2 * math.pi * (rings * v + w))
    ring = ring ** 3
    fibre = fibres(u, v)
    return 1.0 - 0.32 * ring - 0.16 * fibre


def to_byte(x):
    return max(0, min(255, int(round(x * 255))))


def render(shade, size=SIZE, samples=1):
    """The picture's bytes, row by row, from `shade(u, v)` in 0..1 over [0, 1)^2; with
    `samples`, each texel is the mean of samples x samples points, so hard edges come out
    anti-aliased instead of stepped along the texel grid."""
    n = samples * samples
    # A single sample stays at the texel's corner, where the tiled surfaces were made.
    offsets = [(i + 0.5) / samples for i in range(samples)] if samples > 1 else [0.0]
    out = []
    for y in range(size):
        for x in range(size):
            total = 0.0
            for oy in offsets:
                for ox in offsets:
                    total += shade((x + ox) / size, (y + oy) / size)
            out.append(to_byte(total / n))
    return out


def wood(seed=11):
    warp = PeriodicNoise(4, seed)
    fibres = PeriodicNoise(4, seed + 1, 48)
    return render(lambda u, v: grain(u, v, 7, warp, fibres))


def wallpaper(seed=31):
    fuzz = PeriodicNoise(16, seed)

    def shade(u, v):
        # Two wide stripes with thin pinstripes between them.
        s = abs((u * 2) % 1.0 - 0.5)
        base = 0.96 if s < 0.3 else 0.86
        if 0.32 < s < 0.34 or 0.45 < s:
            base = 0.78
        # A damask lozenge in the middle of each wide stripe: a diamond with curled sides.
        cx = (u * 2) % 1.0 - 0.5
        cy = (v * 2) % 1.0 - 0.5
        d = abs(cx) * 2.6 + abs(cy) * 1.4 + 0.06 * math.cos(cy * 28)
        if s < 0.3:
            if 0.34 < d < 0.42 or d < 0.12:
                base -= 0.16
            elif d < 0.3 and abs(cx) < 0.02:
                base -= 0.1
        return base + 0.04 * (fuzz(u, v) - 0.5)

    return render(shade)


def rug(seed=47):
    fuzz = PeriodicNoise(8, seed)

    def shade(u, v):
        # A diamond lattice with a medallion in each diamond, in woven steps.
        cu, cv = (u * 2) % 1.0 - 0.5, (v * 2) % 1.0 - 0.5
        d = abs(cu) + abs(cv)
        step = int(d * 10)
        tone = [0.95, 0.62, 0.95, 0.8, 0.95, 0.7, 0.85, 0.55][min(step, 7)]
        return tone + 0.06 * (fuzz(u, v) - 0.5)

    # One picture spans the whole rug, seen large at the front of the room: twice the
    # texels of the tiled surfaces, the band edges supersampled.
    return render(shade, RUG_SIZE, 4)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "Texture")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in (("Wood", wood), ("Wallpaper", wallpaper), ("Rug", rug)):
        path = os.path.join(out_dir, name + ".png")
        size = RUG_SIZE if name == "Rug" else SIZE
        write_png(path, size, size, make(), channels=1)
        print(path, os.path.getsize(path), "bytes")


if __name__ == "__main__":
    main()
