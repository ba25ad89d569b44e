#!/usr/bin/env python3
"""Counts the pixels that are not black in a 24-bit xwd image (3 or 4 bytes a pixel) on standard input.

    lit-pixels.py                    prints the count over the whole image
    lit-pixels.py X Y WIDTH HEIGHT   prints two counts: inside that rectangle, and outside it
"""
import struct
import sys

if len(sys.argv) not in (1, 5):
    sys.exit("usage: lit-pixels.py [X Y WIDTH HEIGHT]")
data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height, bits_per_pixel, bytes_per_line, colours = (
    fields[0], fields[4], fields[5], fields[11], fields[12], fields[19])
size = 4 if bits_per_pixel == 32 or bytes_per_line >= width * 4 else 3
if bits_per_pixel not in (24, 32):
    sys.exit("lit-pixels: only 24-bit colour is read")
left, top, rect_width, rect_height = map(int, sys.argv[1:]) if len(sys.argv) == 5 else (0, 0, width, height)
pixels = data[header_size + colours * 12:]
inside = outside = 0
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + width * size]
    for x in range(width):
        if row[x * size:x * size + 3] == b"\0\0\0":
            continue
        if left <= x < left + rect_width and top <= y < top + rect_height:
            inside += 1
        else:
            outside += 1
print(f"{inside} {outside}" if len(sys.argv) == 5 else inside)
