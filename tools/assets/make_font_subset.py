#!/usr/bin/python3
"""Writes the font the game ships: WenQuanYi Micro Hei cut down to printable ASCII and
every other character found in the game's texts (the folders listed in
font_text_sources.txt), as assets/Font/WenQuanYiMicroHei.ttf.

Needs Debian's python3-fonttools and fonts-wqy-microhei (hence /usr/bin/python3).
Rerun it after adding texts; the glyph test names any character the font lacks.
Reruns over the same texts give the same file.

    tools/assets/make_font_subset.py [--source FONT.ttc] [--out FILE]
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCES = os.path.join(ROOT, "tools", "assets", "font_text_sources.txt")
DEFAULT_SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
DEFAULT_OUT = os.path.join(ROOT, "assets", "Font", "WenQuanYiMicroHei.ttf")
COPYRIGHT = "/usr/share/doc/fonts-wqy-microhei/copyright"
APACHE = "/usr/share/common-licenses/Apache-2.0"


def text_files():
    """The files named by font_text_sources.txt, in a stable order."""
    with open(SOURCES, encoding="utf-8") as f:
        rules = [line.split() for line in f if line.strip() and not line.lstrip().startswith("#")]
    for folder, *endings in rules:
        for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(tuple(endings)):
                    yield os.path.join(base, name)


def wanted_characters():
    chars = set(range(0x20, 0x7F))
    for path in text_files():
        with open(path, encoding="utf-8") as f:
            chars.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    return chars


def write_licence(path):
    """The font's copyright and licence travel with the subset (Apache 2.0 is the one we take)."""
    with open(COPYRIGHT, encoding="utf-8") as f:
        copyright = f.read()
    with open(APACHE, encoding="utf-8") as f:
        apache = f.read()
    with open(path, "w", encoding="utf-8") as out:
        out.write("WenQuanYiMicroHei.ttf is a subset of WenQuanYi Micro Hei 0.2.0-beta (face 0 of\n"
                  "wqy-microhei.ttc, Debian package fonts-wqy-microhei), cut down by\n"
                  "tools/assets/make_font_subset.py; its glyphs are unchanged. It is used under the\n"
                  "Apache License 2.0, one of the two licences the font is offered under.\n\n")
        out.write(copyright)
        out.write("\n\nThe Apache License, Version 2.0, in full:\n\n")
        out.write(apache)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE, help="the full font (face 0 is used)")
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()

    wanted = wanted_characters()
    font = TTFont(args.source, fontNumber=0, recalcTimestamp=False)
    present = set(font.getBestCmap())
    missing = sorted(wanted - present)
    if missing:
        shown = " ".join(f"U+{c:04X} {chr(c)}" for c in missing)
        print(f"{args.source} has no glyph for: {shown}", file=sys.stderr)

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    # FontForge's own time stamps: nothing reads them.
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted & present))
    subsetter.subset(font)
    # Installable embedding: the font's licence (Apache 2.0) puts no limit on embedding,
    # and Debian's checks read the flag the original leaves at "edit only".
    font["OS/2"].fsType = 0
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    font.save(args.out)
    write_licence(os.path.join(os.path.dirname(args.out), "LICENSE"))
    print(f"{args.out}: {len(wanted & present)} characters, {os.path.getsize(args.out)} bytes")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
