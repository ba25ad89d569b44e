#!/usr/bin/env python3
"""Compares the traced Windows build's GDI log with the headless runner's, tick for tick.

Both logs are reduced to what both builds write in the same words: the
device capabilities asked for, the pens made (their style, width and colour),
every Polyline and SetPixel, and WM_TIMER, which starts a tick. Handles are
left out, since each system numbers them its own way. The first TICKS ticks
(and what comes before the first) must be equal, line for line.

usage: compare-gdi-logs.py WINDOWS_LOG HEADLESS_LOG TICKS
exit status 1 and the first difference when they differ or a log is short
"""

import re
import sys

KEPT = ("WM_TIMER", "Polyline ", "SetPixel ", "CreatePen ", "GetDeviceCaps ")


def reduced(path):
    lines = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.rstrip("\r\n")
            if not line.startswith(KEPT):
                continue
            if line.startswith("CreatePen "):
                line = line.split(" -> ")[0]
            if line.startswith("GetDeviceCaps "):
                line = re.sub(r"^GetDeviceCaps (dc#\d+|null) ", "GetDeviceCaps ", line)
            lines.append(line)
    return lines


def ticks(lines, count):
    """The lines up to the start of tick count + 1, split where each tick starts."""
    split = [[]]
    for line in lines:
        if line == "WM_TIMER":
            if len(split) == count + 1:
                return split
            split.append([])
        split[-1].append(line)
    return None


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    windows, headless, count = reduced(sys.argv[1]), reduced(sys.argv[2]), int(sys.argv[3])
    windows_ticks, headless_ticks = ticks(windows, count), ticks(headless, count)
    for name, split in (("the Windows log", windows_ticks), ("the headless log", headless_ticks)):
        if split is None:
            print(f"compare-gdi-logs: {name} has fewer than {count + 1} ticks", file=sys.stderr)
            return 1
    for tick, (ours, theirs) in enumerate(zip(windows_ticks, headless_ticks)):
        for number, (a, b) in enumerate(zip(ours, theirs)):
            if a != b:
                print(f"compare-gdi-logs: tick {tick}, line {number + 1}: Windows '{a}', headless '{b}'", file=sys.stderr)
                return 1
        if len(ours) != len(theirs):
            print(f"compare-gdi-logs: tick {tick}: {len(ours)} lines on Windows, {len(theirs)} headless", file=sys.stderr)
            return 1
    drawn = sum(len(t) for t in windows_ticks)
    screen = "x".join(line.split(" -> ")[1] for line in windows if line.startswith(("GetDeviceCaps HORZRES",
                                                                                   "GetDeviceCaps VERTRES")))
    print(f"equal for {count} ticks ({drawn} lines, screen {screen or 'not asked for'})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
