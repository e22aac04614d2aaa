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


def render_supersampled(shade, width, height, scale, supersample):
    """Pixels of a picture width x height points at `scale` pixels a point: shade(x, y) in
    points gives (r, g, b, a) from 0 to 1, sampled supersample x supersample times a pixel and
    averaged with the colours weighted by their alpha. Returns (w, h, pixels)."""
    w, h = width * scale, height * scale
    out = []
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(supersample):
                for sx in range(supersample):
                    r, g, b, a = shade((px + (sx + 0.5) / supersample) / scale, (py + (sy + 0.5) / supersample) / scale)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (supersample * supersample)
            if alpha <= 0.0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(int(round(min(1.0, c / acc[3]) * 255)) for c in acc[:3]) + (int(round(alpha * 255)),))
    return w, h, out
