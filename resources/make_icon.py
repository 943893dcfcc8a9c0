#!/usr/bin/env python3
"""Builds the 32 x 32, 16-colour application icon from its text pixel map.

usage: make_icon.py icon.txt out.ico|out.png|out.h [SIZE]

A PNG may be drawn at another SIZE, by whole-pixel (nearest-neighbour) scaling of the same pixel
map, so that it stays as crisp as the 32 x 32 original: no pixel is a blend of two.
"""
import struct
import sys
import zlib

SIZE = 32
PALETTE = [  # the 16 standard Windows colours, as (r, g, b)
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def read_pixels(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("#") or not line:
                continue
            if len(line) != SIZE:
                sys.exit(f"{path}:{number}: a row has {SIZE} pixels, this one {len(line)}")
            bad = [c for c in line if c != "." and c.upper() not in "0123456789ABCDEF"]
            if bad:
                sys.exit(f"{path}:{number}: {bad[0]!r} is neither a colour digit nor '.'")
            rows.append(line.upper())
    if len(rows) != SIZE:
        sys.exit(f"{path}: an icon has {SIZE} rows, this one {len(rows)}")
    return rows


def icon_bytes(rows):
    colours = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps run bottom-up
        indices = [0 if c == "." else int(c, 16) for c in row]
        colours += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for c in row:
            bits = (bits << 1) | (c == ".")
        mask += bits.to_bytes(SIZE // 8, "big")
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(colours) + len(mask),
                         0, 0, 16, 0)
    image = header + palette + bytes(colours) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png_bytes(rows, size=SIZE):
    """The same picture as a 32-bit RGBA PNG, for desktops that take no .ico."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        row = rows[y * SIZE // size]
        for x in range(size):
            c = row[x * SIZE // size]
            raw += bytes((0, 0, 0, 0)) if c == "." else bytes(PALETTE[int(c, 16)] + (255,))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def argb_header(rows):
    """The same picture as 32-bit ARGB words in C++, for a program that draws it without a
    decoder."""
    words = []
    for row in rows:
        for c in row:
            words.append(0 if c == "." else 0xFF000000 | (PALETTE[int(c, 16)][0] << 16) |
                         (PALETTE[int(c, 16)][1] << 8) | PALETTE[int(c, 16)][2])
    lines = [", ".join(f"0x{w:08X}" for w in words[i:i + 8]) for i in range(0, len(words), 8)]
    body = ",\n    ".join(lines)
    return (f"// Drawn by make_icon.py from icon.txt.\n#pragma once\n#include <cstdint>\n\n"
            f"inline constexpr int kIconSize = {SIZE};\n"
            f"inline constexpr uint32_t kIconArgb[{SIZE * SIZE}] = {{\n    {body}}};\n").encode()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip())
    rows = read_pixels(sys.argv[1])
    out = sys.argv[2]
    size = int(sys.argv[3]) if len(sys.argv) == 4 else SIZE
    if not 1 <= size <= 1024 or (size != SIZE and not out.endswith(".png")):
        sys.exit(f"a size of {size} is for PNGs of 1 to 1024 pixels")
    data = (png_bytes(rows, size) if out.endswith(".png") else
            argb_header(rows) if out.endswith(".h") else icon_bytes(rows))
    with open(sys.argv[2], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
