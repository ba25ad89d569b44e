#!/usr/bin/env python3
"""Counts the pixels that are not black in a 24-bit xwd image (3 or 4 bytes a pixel) on standard input."""
import struct
import sys

data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height, bits_per_pixel, bytes_per_line, colours = (
    fields[0], fields[4], fields[5], fields[11], fields[12], fields[19])
size = 4 if bits_per_pixel == 32 or bytes_per_line >= width * 4 else 3
if bits_per_pixel not in (24, 32):
    sys.exit("lit-pixels: only 24-bit colour is read")
pixels = data[header_size + colours * 12:]
lit = 0
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + width * size]
    lit += sum(1 for x in range(0, len(row), size) if row[x:x + 3] != b"\0\0\0")
print(lit)
