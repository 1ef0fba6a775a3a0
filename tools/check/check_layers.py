#!/usr/bin/env python3
"""Fails when an include points up a layer, sideways between peers, or closes a cycle.

Layers, bottom first; folders on one line are peers and may not include each other:
  engine/core < engine/tween, engine/assets, engine/anim < engine/ui
              < engine/media, engine/render < engine/platform
  engine < game < content < app
  inside game: data, widgets < host, frame < duel, screens < record, seats < review < modes
Native headers (SDL, theora, vorbis, ogg, fontconfig, jni, and the operating system's:
windows.h, unistd.h, fcntl.h, sys/..., emscripten.h and the like) belong to engine/media,
engine/render and engine/platform only. Headers that include each other in a loop fail
too, whatever folders they sit in. The engine knows no game: a text in engine code may not
name it (its names, "last-sip" and the like), one of the game's classes or an operation
the game lists for calls by name; the game hands such names to the engine at start. tests/, bench/ and fuzz/
may include anything.
"""
import os
import re
import sys

# The checkout this script sits in, unless --root names another tree.
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# (unit, rank within its group); a unit is the folder an include path starts with.
ENGINE = {"core": 0, "tween": 1, "assets": 1, "anim": 1, "ui": 2, "media": 3, "render": 3, "platform": 4}
GAME = {"data": 0, "widgets": 0, "host": 1, "frame": 1, "duel": 2, "screens": 2, "record": 3, "seats": 3, "review": 4, "modes": 5}
TOP = {"engine": 0, "game": 1, "content": 2, "app": 3}
NATIVE_OK = {"engine/media", "engine/render", "engine/platform"}
# The native libraries and the operating systems' own headers (Windows, POSIX, the browser's).
NATIVE = re.compile(
    r"#\s*include\s*<(SDL|theora/|vorbis/|ogg/|fontconfig/|jni\.h"
    r"|windows\.h|win[a-z0-9_]*\.h|shlobj\.h|shellapi\.h|direct\.h|io\.h"
    r"|unistd\.h|fcntl\.h|dirent\.h|dlfcn\.h|pthread\.h|sys/|emscripten|android/|mach/)"
)
LOCAL = re.compile(r'#\s*include\s*"([^"]+)"')
# The game's own names, as a text in engine code would spell them.
GAME_NAME = re.compile(r"last[-_ .]?sip", re.IGNORECASE)
TEXT = re.compile(r'"((?:[^"\\]|\\.)*)"')
GAME_CLASS = re.compile(r"^\s*(?:class|struct)\s+([A-Z]\w{3,})\b[^;]*$")
# An operation a game component lists for calls by name: {"CallChannel", &X::CallChannel}.
GAME_METHOD = re.compile(r'\{\s*"([A-Z]\w{5,})"\s*,\s*&')


def unit_of(path):
    """'engine/ui/Button.h' -> ('engine', 'ui'); 'content/X.h' -> ('content', None)."""
    parts = path.split("/")
    if parts[0] not in TOP:
        return None
    if parts[0] in ("engine", "game") and len(parts) > 2:
        return parts[0], parts[1]
    return parts[0], None


def name(unit):
    return unit[0] if unit[1] is None else unit[0] + "/" + unit[1]


def rule_break(src, dst):
    """Why an include from unit src of unit dst is not allowed, or None."""
    if src == dst:
        return None
    if src[0] != dst[0]:
        if TOP[dst[0]] > TOP[src[0]]:
            return "points up"
        return None
    ranks = ENGINE if src[0] == "engine" else GAME
    if src[1] not in ranks or dst[1] not in ranks:
        return "is in a folder with no place in the layer order (add it to tools/check/check_layers.py)"
    if ranks[dst[1]] > ranks[src[1]]:
        return "points up"
    if ranks[dst[1]] == ranks[src[1]]:
        return "points sideways between peers"
    return None


def sources():
    for top in TOP:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    full = os.path.join(dirpath, f)
                    yield os.path.relpath(full, ROOT).replace(os.sep, "/"), full


def find_cycle(graph):
    """One include cycle among headers, as a list of paths, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, ()):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def game_names():
    """The classes and structs game/ declares, and the operations it lists by name."""
    names = set()
    for rel, full in sources():
        if rel.startswith("game/"):
            with open(full, encoding="utf-8") as fh:
                for line in fh:
                    m = GAME_CLASS.match(line) if rel.endswith(".h") else None
                    if m:
                        names.add(m.group(1))
                    names.update(GAME_METHOD.findall(line))
    return names


def names_the_game(line, classes):
    """What a line of engine code names of the game in its texts, or None."""
    stripped = line.strip()
    if stripped.startswith(("//", "#include")):
        return None
    for text in TEXT.findall(stripped):
        # LASTSIP_... switches in the environment are the project's, not the game's.
        if any(not (m.group(0) == "LASTSIP" and text[m.end():m.end() + 1] == "_") for m in GAME_NAME.finditer(text)):
            return f'"{text}"'
        if text in classes:
            return f'"{text}" (a name of game/)'
    return None


def main():
    global ROOT
    if len(sys.argv) == 3 and sys.argv[1] == "--root":
        ROOT = os.path.abspath(sys.argv[2])
    elif len(sys.argv) != 1:
        print("usage: check_layers.py [--root DIR]", file=sys.stderr)
        return 2
    errors = []
    graph = {}
    classes = game_names()
    for rel, full in sources():
        src = unit_of(rel)
        with open(full, encoding="utf-8") as fh:
            lines = fh.read().splitlines()
        for number, line in enumerate(lines, 1):
            if src[0] == "engine":
                named = names_the_game(line, classes)
                if named:
                    errors.append(f"{rel}:{number}: engine code names the game: {named}")
            if NATIVE.match(line.strip()) and name(src) not in NATIVE_OK:
                errors.append(f"{rel}:{number}: includes a native header outside media, render and platform")
            m = LOCAL.match(line.strip())
            if not m:
                continue
            target = m.group(1)
            dst = unit_of(target)
            if dst is None:
                continue
            if not os.path.exists(os.path.join(ROOT, target)):
                continue  # a sibling file named without its folder
            why = rule_break(src, dst)
            if why:
                errors.append(f"{rel}:{number}: {name(src)} -> {name(dst)} {why} ({target})")
            graph.setdefault(rel, []).append(target)

    # Folder-level cycles are ruled out by the ranks; headers may still loop inside one.
    cycle = find_cycle(graph)
    if cycle:
        errors.append("include cycle: " + " -> ".join(cycle))

    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"check_layers: {len(errors)} problem(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {len(graph)} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
