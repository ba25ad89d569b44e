#!/usr/bin/env python3
"""Writes the program's resources as a resource script for windres.

Reads the project's resource file (dialogs, cursors and icons as text, see
docs/resources.md) and the module definition, and writes OUTPUT.rc with the
dialog templates, one .cur or .ico file beside it for each cursor and icon,
and string 1, the saver's name that Windows lists (the module description
without its "SCRNSAVE " mark).

usage: tools/resources-to-rc.py RESOURCES DEFINITION OUTPUT.rc
exit status 1 and one line on standard error for a file it cannot read
"""

import pathlib
import re
import struct
import sys

# The sixteen colours of the pixel art's hex digits, as 0xRRGGBB.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]

class ResourceError(Exception):
    pass


def tokens(line, number):
    """The blank-separated words and quoted strings of a line, up to a '#'."""
    found = []
    at = 0
    while True:
        while at < len(line) and line[at] in " \t\r":
            at += 1
        if at == len(line) or line[at] == "#":
            return found
        if line[at] != '"':
            start = at
            while at < len(line) and line[at] not in " \t\r":
                at += 1
            found.append((line[start:at], False))
            continue
        at += 1
        text = ""
        while True:
            if at >= len(line):
                raise ResourceError(f"line {number}: unterminated string")
            c = line[at]
            at += 1
            if c == '"':
                break
            if c == "\\" and at < len(line):
                c = line[at]
                at += 1
            text += c
        found.append((text, True))


def number(text):
    return int(text, 16) if text.lower().startswith("0x") else int(text)


def parse(text):
    """The dialogs, cursors and icons of the resource file, in file order."""
    items = []
    block = None
    for number_, line in enumerate(text.splitlines(), 1):
        if block is not None and block["kind"] in ("CURSOR", "ICON"):
            row = line.strip()
            if not row or row.startswith("#"):
                continue
            if row.split()[0].upper() == "END":
                items.append(block)
                block = None
                continue
            block["rows"].append(row)
            continue
        words = tokens(line, number_)
        if not words:
            continue
        keyword = words[0][0].upper()
        if keyword == "DIALOG":
            block = {"kind": "DIALOG", "name": words[1][0], "rect": [number(w) for w, _ in words[2:6]],
                     "style": number(words[6][0]), "caption": words[7][0], "controls": [], "font": None}
            if len(words) == 11:
                block["font"] = (number(words[9][0]), words[10][0])
        elif keyword == "CONTROL":
            if block is None:
                raise ResourceError(f"line {number_}: CONTROL outside a DIALOG")
            control_text, quoted = words[8]
            block["controls"].append({"id": number(words[1][0]), "class": words[2][0].upper(),
                                      "rect": [number(w) for w, _ in words[3:7]], "style": number(words[7][0]),
                                      "text": control_text if quoted else number(control_text)})
        elif keyword in ("CURSOR", "ICON"):
            block = {"kind": keyword, "name": words[1][0], "width": number(words[2][0]),
                     "height": number(words[3][0]), "rows": [], "hot": (0, 0)}
            if keyword == "CURSOR":
                block["hot"] = (number(words[4][0]), number(words[5][0]))
        elif keyword == "END":
            if block is None:
                raise ResourceError(f"line {number_}: END outside a block")
            items.append(block)
            block = None
        else:
            raise ResourceError(f"line {number_}: unknown keyword {words[0][0]!r}")
    if block is not None:
        raise ResourceError(f"{block['kind']} {block['name']} has no END")
    return items


def description(definition):
    match = re.search(r"^\s*DESCRIPTION\s+(['\"])(.*?)\1", definition, re.MULTILINE)
    text = match.group(2) if match else "Polydra"
    return text[len("SCRNSAVE "):] if text.startswith("SCRNSAVE ") else text


def rc_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '""') + '"'


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def bits(values):
    """Packs 0/1 values into bytes, most significant bit first."""
    out = bytearray()
    for start in range(0, len(values), 8):
        byte = 0
        for i, v in enumerate(values[start:start + 8]):
            byte |= v << (7 - i)
        out.append(byte)
    return bytes(out)


def image_file(art):
    """A .ico (4 bits a pixel) or .cur (1 bit a pixel) with one image and its transparency mask."""
    width, height, rows = art["width"], art["height"], art["rows"]
    if len(rows) != height or any(len(r) != width for r in rows):
        raise ResourceError(f"{art['kind']} {art['name']}: rows do not match {width} x {height}")
    cursor = art["kind"] == "CURSOR"
    depth = 1 if cursor else 4
    colours = [0x000000, 0xFFFFFF] if cursor else PALETTE
    pixels = b""
    masks = b""
    for row in reversed(rows):
        indices = [0 if c == "." else int(c, 16) for c in row]
        if cursor:
            indices = [1 if i == 15 else 0 for i in indices]
            pixels += padded(bits(indices))
        else:
            packed = bytes((indices[i] << 4) | (indices[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
            pixels += padded(packed)
        masks += padded(bits([1 if c == "." else 0 for c in row]))
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in colours)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, depth, 0, len(pixels) + len(masks), 0, 0,
                         len(colours), 0)
    image = header + palette + pixels + masks
    hot_x, hot_y = art["hot"]
    planes, count = (hot_x, hot_y) if cursor else (1, depth)
    directory = struct.pack("<HHH", 0, 2 if cursor else 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0 if cursor else 16, 0, planes, count, len(image),
                        6 + 16)
    return directory + entry + image


def dialog_script(dialog):
    x, y, cx, cy = dialog["rect"]
    lines = [f"{dialog['name']} DIALOG {x}, {y}, {cx}, {cy}", f"STYLE 0x{dialog['style']:08X}",
             f"CAPTION {rc_string(dialog['caption'])}"]
    if dialog["font"]:
        lines.append(f"FONT {dialog['font'][0]}, {rc_string(dialog['font'][1])}")
    lines.append("BEGIN")
    for control in dialog["controls"]:
        text = control["text"]
        # A number names an icon by its number (an SS_ICON static).
        shown = str(text) if isinstance(text, int) else rc_string(text)
        cx_, cy_, w, h = control["rect"]
        lines.append(f"  CONTROL {shown}, {control['id']}, \"{control['class']}\", 0x{control['style']:08X}, "
                     f"{cx_}, {cy_}, {w}, {h}")
    lines.append("END")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        print("usage: tools/resources-to-rc.py RESOURCES DEFINITION OUTPUT.rc", file=sys.stderr)
        return 2
    source, definition, output = (pathlib.Path(a) for a in sys.argv[1:])
    try:
        items = parse(source.read_text())
        name = description(definition.read_text())
    except (OSError, ResourceError, IndexError, ValueError) as error:
        print(f"resources-to-rc: {source}: {error}", file=sys.stderr)
        return 1
    parts = ["// Made by tools/resources-to-rc.py from the project's resource file: do not edit.",
             "STRINGTABLE", "BEGIN", f"  1, {rc_string(name)}", "END"]
    for item in items:
        if item["kind"] == "DIALOG":
            parts.append(dialog_script(item))
            continue
        suffix = ".cur" if item["kind"] == "CURSOR" else ".ico"
        image = output.parent / (item["name"] + suffix)
        image.write_bytes(image_file(item))
        parts.append(f"{item['name']} {item['kind']} \"{image.name}\"")
    output.write_text("\n".join(parts) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
