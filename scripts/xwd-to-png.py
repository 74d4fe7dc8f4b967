#!/usr/bin/env python3
"""Writes the X screen that Xvfb keeps in an XWD file (its -fbdir option) as a PNG.

The package check runs it inside a fresh Debian root, where the package's own dependency python3
is all there is: no image tool to install for a screenshot. Reads 24- and 32-bit TrueColor
screens, which is what Xvfb -screen 0 WxHx24 gives.

Usage: xwd-to-png.py <Xvfb_screen0> <out.png> [WIDTHxHEIGHT+X+Y]
With a geometry (as xwininfo gives a window's), only that part of the screen is written.
"""

import re
import struct
import sys
import zlib

HEADER_FIELDS = 25


def read_screen(path, crop=None):
    with open(path, "rb") as handle:
        data = handle.read()
    fields = struct.unpack(">%dI" % HEADER_FIELDS, data[: HEADER_FIELDS * 4])
    header_size = fields[0]
    width, height = fields[4], fields[5]
    byte_order = fields[7]  # 0: least significant byte first
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks = fields[14:17]
    colours = fields[19]
    if bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
        raise SystemExit("xwd-to-png: only 32-bit pixels with 8-bit red, green and blue are read")
    start = header_size + colours * 12
    # Byte offsets of red, green and blue within a pixel, by the file's byte order.
    red, green, blue = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    left, top = 0, 0
    if crop:
        cut_width, cut_height, left, top = crop
        if left < 0 or top < 0 or left + cut_width > width or top + cut_height > height:
            raise SystemExit("xwd-to-png: the part asked for lies outside the screen")
        width, height = cut_width, cut_height
    rows = []
    for y in range(top, top + height):
        first = start + y * bytes_per_line + left * 4
        line = data[first : first + width * 4]
        row = bytearray(width * 3)
        row[0::3] = line[red::4]
        row[1::3] = line[green::4]
        row[2::3] = line[blue::4]
        rows.append(b"\x00" + bytes(row))
    return width, height, b"".join(rows)


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body
            + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit("usage: xwd-to-png.py <Xvfb_screen0> <out.png> [WIDTHxHEIGHT+X+Y]")
    crop = None
    if len(sys.argv) == 4:
        match = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", sys.argv[3])
        if not match:
            raise SystemExit("xwd-to-png: a geometry reads WIDTHxHEIGHT+X+Y")
        crop = tuple(int(part) for part in match.groups())
    width, height, raw = read_screen(sys.argv[1], crop)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 6))
           + chunk(b"IEND", b""))
    with open(sys.argv[2], "wb") as handle:
        handle.write(png)


if __name__ == "__main__":
    main()
