#!/usr/bin/env python3
"""Writes the more-games icons: one small SVG per made-up game, under assets/MoreGameIcon."""
import os

GAMES = {
    ("HuaWei", "KO"): [("#d8553a", "#ffd9a0", "lantern"), ("#3a6e4f", "#f3e7c9", "board"),
                       ("#3f7fbf", "#ffffff", "kite"), ("#1f4f6e", "#9fd8ff", "wave")],
    ("Vivo", "KA"): [("#8a5a2b", "#ffe3a3", "moon"), ("#2f6b3a", "#c9f0b5", "bamboo")],
}

SHAPES = {
    "lantern": '<ellipse cx="64" cy="66" rx="30" ry="36" fill="{fg}"/><rect x="52" y="22" width="24" height="10" fill="{fg}"/>',
    "board": '<rect x="28" y="28" width="72" height="72" fill="none" stroke="{fg}" stroke-width="6"/>'
             '<path d="M28 52H100M28 76H100M52 28V100M76 28V100" stroke="{fg}" stroke-width="4"/>',
    "kite": '<path d="M64 18 L100 60 L64 104 L28 60 Z" fill="{fg}"/><path d="M64 104 q10 10 0 18" stroke="{fg}" fill="none" stroke-width="4"/>',
    "wave": '<path d="M16 76 q16 -24 32 0 t32 0 t32 0" fill="none" stroke="{fg}" stroke-width="10" stroke-linecap="round"/>',
    "moon": '<circle cx="64" cy="64" r="34" fill="{fg}"/><circle cx="80" cy="54" r="30" fill="{bg}"/>',
    "bamboo": '<rect x="44" y="16" width="16" height="96" rx="6" fill="{fg}"/><rect x="70" y="28" width="14" height="84" rx="6" fill="{fg}"/>',
}

root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "MoreGameIcon")
for (channel, company), games in GAMES.items():
    folder = os.path.join(root, channel, company)
    os.makedirs(folder, exist_ok=True)
    for i, (bg, fg, shape) in enumerate(games, start=1):
        body = SHAPES[shape].format(fg=fg, bg=bg)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
               f'<rect width="128" height="128" rx="24" fill="{bg}"/>{body}</svg>\n')
        with open(os.path.join(folder, f"{i}.svg"), "w") as f:
            f.write(svg)
