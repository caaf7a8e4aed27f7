#!/usr/bin/env python3
"""Renders a tileset of content/tilesets/ to a PNG sheet (tile ids in file order, row by row).

Usage: scripts/render_tileset.py content/tilesets/cave.json out.png [--scale N] [--grid]
--grid leaves a 1-pixel gap between tiles so each tile's edges can be inspected.
"""
import argparse
import json
import struct
import zlib


def colour(value):
    if isinstance(value, str):
        h = value.lstrip("#")
        r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
        a = int(h[6:8], 16) if len(h) == 8 else 255
        return (r, g, b, a)
    parts = [round(c * 255) for c in value]
    return tuple(parts + [255] * (4 - len(parts)))


def write_png(path, width, height, pixels):
    raw = b"".join(b"\0" + bytes(c for px in pixels[y * width:(y + 1) * width] for c in px)
                   for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tileset")
    ap.add_argument("png")
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--grid", action="store_true")
    args = ap.parse_args()

    with open(args.tileset) as f:
        tileset = json.load(f)
    tw, th = tileset["tileSize"]
    cols = tileset["columns"]
    palette = {k: colour(v) for k, v in tileset["palette"].items()}
    tiles = tileset["tiles"]
    rows = (len(tiles) + cols - 1) // cols
    gap = 1 if args.grid else 0
    width, height = cols * (tw + gap), rows * (th + gap)
    backdrop = (255, 0, 255, 40) if args.grid else (0, 0, 0, 0)
    sheet = [backdrop] * (width * height)
    for i, tile in enumerate(tiles):
        ox, oy = (i % cols) * (tw + gap), (i // cols) * (th + gap)
        for y, line in enumerate(tile["pixels"]):
            for x, ch in enumerate(line):
                sheet[(oy + y) * width + ox + x] = palette[ch]
    s = args.scale
    if s > 1:
        sheet = [sheet[(y // s) * width + x // s] for y in range(height * s) for x in range(width * s)]
        width, height = width * s, height * s
    write_png(args.png, width, height, sheet)


if __name__ == "__main__":
    main()
