"""Writes 8-bit RGBA PNG files for the interface-picture scripts beside it (Python standard
library only): one filtered-none scanline per row, deflated at level 9, no ancillary chunks,
so that the committed pictures come out byte for byte the same from run to run."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _write(path, width, height, raw):
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_png(path, width, height, pixels):
    """pixels: width * height (r, g, b, a) tuples, 0..255, row by row from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])
    _write(path, width, height, raw)


def write_png_rows(path, width, height, rows):
    """rows: lists of (r, g, b, a) tuples, 0..255, top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend((r, g, b, a))
    _write(path, width, height, raw)
