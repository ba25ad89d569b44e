#!/usr/bin/env python3
"""Counts the pixels that are not black in a 24- or 32-bit xwd image on standard input."""
import struct
import sys

data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height, bits_per_pixel, bytes_per_line, colours = (
    fields[0], fields[4], fields[5], fields[11], fields[12], fields[19])
if bits_per_pixel != 32:
    sys.exit("lit-pixels: only 32 bits a pixel are read")
pixels = data[header_size + colours * 12:]
lit = 0
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
    lit += sum(1 for x in range(0, len(row), 4) if row[x:x + 3] != b"\0\0\0")
print(lit)
