#!/usr/bin/env python3
"""Measures the loop point of a track: does the last sample run on into the first?

Decodes FILE with sox to 16-bit mono and compares the step (first difference) and the
kink (second difference) across the join, last sample -> first sample, with those
inside the track. A click shows as a join value far above the track's typical ones;
the join passes when both stay within the track's 99.9th percentile.

Usage: check_loop.py FILE    (exit status 1 when the join looks like a click)
Needs sox; standard library otherwise.
"""
import array
import subprocess
import sys


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    pcm = array.array("h")
    pcm.frombytes(raw)
    if sys.byteorder == "big":
        pcm.byteswap()
    return [v / 32768.0 for v in pcm]


def percentile(values, q):
    ordered = sorted(values)
    return ordered[int(q * (len(ordered) - 1))]


def measure(x):
    """Join figures of a decoded loop, as a dict."""
    n = len(x)
    # First differences show a jump; second differences show a kink (a click with no jump).
    d1 = [abs(x[i + 1] - x[i]) for i in range(n - 1)]
    d2 = [abs(x[i + 1] - 2 * x[i] + x[i - 1]) for i in range(1, n - 1)]
    m = {
        "samples": n, "last": x[-1], "first": x[0],
        "step": abs(x[0] - x[-1]), "step_p999": percentile(d1, 0.999), "step_max": max(d1),
        "kink": max(abs(x[0] - 2 * x[-1] + x[-2]), abs(x[1] - 2 * x[0] + x[-1])),
        "kink_p999": percentile(d2, 0.999), "kink_max": max(d2),
    }
    m["seamless"] = m["step"] <= m["step_p999"] and m["kink"] <= m["kink_p999"]
    return m


def report(m):
    return (f"samples {m['samples']}; last {m['last']:+.5f}, first {m['first']:+.5f}\n"
            f"step across the join {m['step']:.5f}; inside the track: 99.9th percentile {m['step_p999']:.5f}, "
            f"largest {m['step_max']:.5f}\n"
            f"kink across the join {m['kink']:.5f}; inside the track: 99.9th percentile {m['kink_p999']:.5f}, "
            f"largest {m['kink_max']:.5f}\n" + ("seamless" if m["seamless"] else "CLICK at the loop point"))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_loop.py FILE")
    m = measure(decode(sys.argv[1]))
    print(report(m))
    sys.exit(0 if m["seamless"] else 1)


if __name__ == "__main__":
    main()
