#!/usr/bin/env python3
"""Encodes a seamless loop (WAV) to Ogg Vorbis so that the decoded join stays seamless too.

Vorbis is lossy and does not know that the track wraps round, so its error at the last
sample and at the first differ and the join can tick even when the source is perfect.
The source loop may start anywhere, so this tries start points just before the
downbeat (the loop rotated by a few milliseconds), encodes each, measures the decoded
join with check_loop.py, and keeps the smoothest. oggenc is deterministic, so a rerun
picks the same start (and, with a fixed serial number, writes the same file).

Usage: encode_loop.py IN.wav OUT.ogg [QUALITY]     (default quality 8)
Needs oggenc and sox.
"""
import array
import os
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check"))
import check_loop  # noqa: E402

CANDIDATES = 24
STRIDE = 173  # samples between tried start points: up to about 94 ms before the downbeat


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: encode_loop.py IN.wav OUT.ogg [QUALITY]")
    src, dst = sys.argv[1], sys.argv[2]
    quality = sys.argv[3] if len(sys.argv) == 4 else "8"
    with wave.open(src) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            sys.exit("encode_loop: expects 16-bit mono WAV")
        rate = w.getframerate()
        x = array.array("h", w.readframes(w.getnframes()))
    n = len(x)
    best = None
    with tempfile.TemporaryDirectory() as tmp:
        for k in range(CANDIDATES):
            start = (n - k * STRIDE) % n
            wav, ogg = os.path.join(tmp, "try.wav"), os.path.join(tmp, f"try{k}.ogg")
            with wave.open(wav, "wb") as o:
                o.setnchannels(1)
                o.setsampwidth(2)
                o.setframerate(rate)
                o.writeframes((x[start:] + x[:start]).tobytes())
            subprocess.run(["oggenc", "-Q", "-s", "1", "-q", quality, "-o", ogg, wav], check=True)
            m = check_loop.measure(check_loop.decode(ogg))
            if m["samples"] != n:
                sys.exit(f"encode_loop: decoded {m['samples']} samples, expected {n}")
            score = max(m["step"] / m["step_p999"], m["kink"] / m["kink_p999"])
            if best is None or score < best[0]:
                best = (score, k, ogg, m)
        score, k, ogg, m = best
        with open(ogg, "rb") as f, open(dst, "wb") as o:
            o.write(f.read())
    print(f"loop starts {k * STRIDE} samples ({1000.0 * k * STRIDE / rate:.1f} ms) before the downbeat")
    print(check_loop.report(m))
    sys.exit(0 if m["seamless"] else 1)


if __name__ == "__main__":
    main()
