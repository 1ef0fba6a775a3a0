#!/usr/bin/env python3
"""Where a running process's resident memory goes, from /proc/PID/smaps: the heap, other
anonymous memory, shared memory, and each file (a library's code, data and relocations
together), largest first, in MB resident (Rss) and proportional (Pss).
    tools/platform/resident.py PID [--top N]"""
import argparse
import collections
import re

parser = argparse.ArgumentParser()
parser.add_argument("pid", type=int)
parser.add_argument("--top", type=int, default=30)
args = parser.parse_args()

header = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")
rss = collections.Counter()
pss = collections.Counter()
name = None
with open(f"/proc/{args.pid}/smaps") as smaps:
    for line in smaps:
        match = header.match(line)
        if match:
            path = match.group(1).strip()
            if not path:
                name = "[anonymous]"
            elif path.startswith("/memfd:") or path.startswith("/SYSV") or "(deleted)" in path:
                name = "[shared memory] " + path
            else:
                name = path
            continue
        field, _, value = line.partition(":")
        if field == "Rss":
            rss[name] += int(value.split()[0])
        elif field == "Pss":
            pss[name] += int(value.split()[0])

total = sum(rss.values())
print(f"{total / 1024:7.2f} MB resident, {sum(pss.values()) / 1024:.2f} MB proportional, {len(rss)} mappings")
for name, kb in rss.most_common(args.top):
    print(f"{kb / 1024:7.2f} {pss[name] / 1024:7.2f}  {name}")
rest = rss.most_common()[args.top:]
if rest:
    print(f"{sum(kb for _, kb in rest) / 1024:7.2f} {sum(pss[n] for n, _ in rest) / 1024:7.2f}  {len(rest)} more")
