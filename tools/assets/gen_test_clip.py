#!/usr/bin/env python3
"""Makes the decoder's crop test clip: tests/engine/media/data/CroppedStripes.ogv.

ffmpeg always puts the picture at the top left of the coded frame, so a plain encode
never exercises a decoder's picture offsets. This one encodes a 40x24 picture (coded as
48x32) and then moves the picture window to x=8, y=8 in the Theora identification
header, so a decoder that ignores pic_x/pic_y shows different colours where the test
looks. Picture content, in coded-frame pixels: rows 0-15 carry vertical stripes of ten
pixels, red, green, blue, white (x 0-9, 10-19, 20-29, 30-39); rows 16-23 are black.
Seen through the moved window, the output picture (x, y) is coded (x + 8, y + 8).
12 frames at 12 fps, each with a grey dot in columns 0-7 (hidden by the window) so none is empty.

Usage: gen_test_clip.py OUT.ogv
Needs ffmpeg; standard library otherwise.
"""
import struct
import subprocess
import sys

W, H, FRAMES, FPS = 40, 24, 12, 12
STRIPES = [(230, 30, 30), (30, 200, 30), (30, 30, 230), (240, 240, 240)]


def crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xFFFFFFFF)
    return table


def ogg_crc(data, table=crc_table()):
    crc = 0
    for b in data:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ table[((crc >> 24) & 0xFF) ^ b]
    return crc


def frame(k):
    rows = bytearray()
    for y in range(H):
        for x in range(W):
            # A grey dot moving down in columns 0-7, which the moved window hides: frames that
            # did not change would be coded as empty packets, which ffmpeg leaves out.
            if x < 8 and y // 2 == k:
                rows += bytes((128, 128, 128))
            else:
                rows += bytes(STRIPES[x // 10] if y < 16 else (0, 0, 0))
    return rows


def move_picture(data, pic_x, pic_y_from_top):
    """Rewrites PICX/PICY in the identification header (first packet, first page)."""
    segments = data[26]
    body = 27 + segments
    header = data[body:body + 42]
    if header[0] != 0x80 or header[1:7] != b"theora":
        sys.exit("gen_test_clip: the first page is not a Theora identification header")
    frame_h = struct.unpack(">H", header[12:14])[0] * 16
    pic_h = int.from_bytes(header[17:20], "big")
    # The header counts the offset from the bottom of the frame.
    data[body + 20] = pic_x
    data[body + 21] = frame_h - pic_h - pic_y_from_top
    page_size = body + sum(data[27:27 + segments])
    struct.pack_into("<I", data, 22, 0)
    struct.pack_into("<I", data, 22, ogg_crc(data[:page_size]))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_test_clip.py OUT.ogv")
    raw = b"".join(bytes(frame(k)) for k in range(FRAMES))
    ogv = subprocess.run(["ffmpeg", "-v", "error", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W}x{H}",
                          "-r", str(FPS), "-i", "-", "-an", "-c:v", "libtheora", "-q:v", "10",
                          "-pix_fmt", "yuv420p", "-fflags", "+bitexact", "-f", "ogg", "-"],
                         input=raw, capture_output=True, check=True).stdout
    data = bytearray(ogv)
    move_picture(data, 8, 8)
    with open(sys.argv[1], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
