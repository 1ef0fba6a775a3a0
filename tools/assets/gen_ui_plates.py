#!/usr/bin/env python3
"""Rounded plates with soft shadows for panels and buttons, drawn as sliced sprites.

Writes assets/Icon/Panel.png and assets/Icon/Button.png: a white rounded rectangle (the
image's colour tints it) inset in a transparent square, with a soft black shadow below
it. The game slices them with the borders printed here (see content/UiFactory.cpp).
"""
import math
import os

from pngio import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def rounded_distance(x, y, x0, y0, x1, y1, radius):
    """Signed distance from (x, y) to a rounded rectangle (negative inside)."""
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return math.hypot(x - cx, y - cy) - radius


def plate(size, inset, radius, shadow_blur, shadow_drop, shadow_alpha, rim):
    px = []
    x0, y0, x1, y1 = inset, inset, size - inset, size - inset
    for j in range(size):
        for i in range(size):
            x, y = i + 0.5, j + 0.5
            d = rounded_distance(x, y, x0, y0, x1, y1, radius)
            cover = min(max(0.5 - d, 0.0), 1.0)
            ds = rounded_distance(x, y - shadow_drop, x0, y0, x1, y1, radius)
            shade = shadow_alpha * min(max(1.0 - (ds + shadow_blur * 0.3) / shadow_blur, 0.0), 1.0) ** 2
            # A faint light rim along the top edge and a darker one at the bottom give the
            # plate a little body under the tint.
            light = 1.0
            if d > -rim:
                light = 0.86 if y > size / 2 else 1.0
            a = cover + shade * (1.0 - cover)
            c = 255 * light * cover / a if a > 0 else 0
            px += [int(c), int(c), int(c), int(round(a * 255))]
    return px


def main():
    out = os.path.join(ROOT, "assets", "Icon")
    # Panel: 128 px, plate inset 20 with radius 30; slice border 56.
    write_png(os.path.join(out, "Panel.png"), 128, 128, plate(128, 20, 30, 18, 6, 0.55, 3))
    # Button: 96 px, plate inset 10 with radius 24; slice border 38.
    write_png(os.path.join(out, "Button.png"), 96, 96, plate(96, 10, 24, 10, 5, 0.5, 4))
    print("panel border 56, button border 38")


if __name__ == "__main__":
    main()
