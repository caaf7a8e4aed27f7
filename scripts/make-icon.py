#!/usr/bin/env python3
"""Draws the desktop icon from the hero's own sprite (content/sprites/hero.json, hero_idle_0),
scaled by whole factors so its pixels stay sharp, on a sky blue that keeps its dark outline visible.

Usage: scripts/make-icon.py [OUT_DIR]   (default packaging/icons: driftblade-<size>.png)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from render_tileset import colour, write_png  # noqa: E402

SIZES = (16, 32, 48, 64, 128, 256)
SKY = (70, 110, 150, 255)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "packaging", "icons")
    with open(os.path.join(root, "content", "sprites", "hero.json")) as f:
        sheet = json.load(f)
    palette = {k: colour(v) for k, v in sheet["palette"].items()}
    rows = next(s["pixels"] for s in sheet["sprites"] if s["name"] == "hero_idle_0")
    side = len(rows)
    os.makedirs(out_dir, exist_ok=True)
    for size in SIZES:
        scale = size // side
        pixels = []
        for y in range(size):
            for x in range(size):
                c = palette[rows[y // scale][x // scale]]
                pixels.append(c if c[3] else SKY)
        write_png(os.path.join(out_dir, "driftblade-%d.png" % size), size, size, pixels)


if __name__ == "__main__":
    main()
