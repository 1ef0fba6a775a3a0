"""The PNG writer the picture generators share: 8-bit grey or RGBA, no filtering, zlib
level 9, so reruns give identical files."""
import struct
import zlib

_COLOUR_TYPE = {1: 0, 4: 6}  # channels -> PNG colour type (grey, RGBA)


def write_png(path, width, height, pixels, channels=4):
    """`pixels` holds `channels` bytes per pixel, rows top first."""
    row = width * channels
    raw = b"".join(b"\x00" + bytes(pixels[y * row:(y + 1) * row]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, _COLOUR_TYPE[channels], 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
