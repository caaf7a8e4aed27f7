#!/usr/bin/env python3
"""Draws the map screen's picture of the world from the rooms themselves.

Every room of the route becomes a small thumbnail of its tiles (the average colour of each block
of tiles), laid out along the route in rows that wind left and right, joined by corridors, with
a dot for what the room holds: a save terminal (green), a boss (red), an ability or life
(yellow). Writes content/sprites/world_map.json (the picture and the "you are here" frame) and
content/templates/MapYouAreHere.json (where the frame goes for each room); run it again after
changing a room.

    scripts/make-world-map.py
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")

# The route from the first room to the duel, in the order a player walks it, one row per act
# or part of one; side rooms hang under the room they open from.
ROWS = [
    ("scene_00", "scene_01", "scene_02", "scene_04", "scene_05", "scene_06", "scene_07", "scene_08", "scene_10", "scene_11"),
    ("scene_12", "scene_13", "scene_16", "scene_17", "scene_19", "scene_15", "scene_21", "scene_25", "scene_26", "scene_24"),
    ("scene_27", "scene_37", "scene_38", "scene_40", "scene_43", "scene_44", "scene_46", "scene_47", "scene_18", "scene_45"),
    ("scene_48", "scene_49", "scene_30", "scene_31", "scene_34", "scene_60", "scene_61", "scene_62", "scene_66", "scene_67"),
    ("scene_50", "scene_51", "scene_52", "scene_53", "scene_54", "scene_55", "scene_58", "scene_59", "scene_fin", "scene_56"),
]
SIDE_ROOMS = {"scene_38": "scene_39", "scene_53": "scene_57"}
# The acts' colours, by the room that starts each.
ACTS = [("scene_00", (0.30, 0.55, 0.35)), ("scene_15", (0.35, 0.55, 0.75)), ("scene_49", (0.70, 0.55, 0.30)),
        ("scene_50", (0.70, 0.30, 0.45))]

WIDTH, HEIGHT = 160, 144
THUMB_W, THUMB_H = 12, 9  # a room's picture, inside a one-pixel frame
PITCH_X, PITCH_Y = 15, 26
LEFT, TOP = 5, 13
BACKDROP = (0.05, 0.06, 0.12)
CORRIDOR = (0.55, 0.58, 0.70)
DOTS = {"save": (0.35, 0.95, 0.45), "boss": (0.95, 0.25, 0.25), "find": (0.98, 0.85, 0.30)}


def hex_colour(value):
    if isinstance(value, str):
        v = value.lstrip("#")
        rgba = [int(v[i:i + 2], 16) / 255 for i in range(0, len(v), 2)]
        return rgba + [1.0] * (4 - len(rgba))
    return list(value) + [1.0] * (4 - len(value))


def tile_colours():
    """The average colour and coverage of every tile, by tileset name and tile index."""
    sets = {}
    folder = os.path.join(CONTENT, "tilesets")
    for name in os.listdir(folder):
        if not name.endswith(".json"):
            continue
        data = json.load(open(os.path.join(folder, name)))
        palette = {k: hex_colour(v) for k, v in data["palette"].items()}
        tiles = []
        for tile in data["tiles"]:
            total, seen = [0.0, 0.0, 0.0], 0
            pixels = tile.get("pixels", [])
            for row in pixels:
                for ch in row:
                    r, g, b, a = palette[ch]
                    if a > 0.5:
                        total = [total[0] + r, total[1] + g, total[2] + b]
                        seen += 1
            count = sum(len(row) for row in pixels) or 1
            colour = tuple(c / seen for c in total) if seen else None
            tiles.append((colour, seen / count))
        sets[name[:-5]] = tiles
    return sets


def room_picture(scene, colours):
    """The room as THUMB_W x THUMB_H colours (None where nothing is drawn), and what it holds."""
    path = os.path.join(CONTENT, "scenes", scene + ".tmj")
    if not os.path.exists(path):
        return None, set()
    data = json.load(open(path))
    first_ids = sorted((ts["firstgid"], os.path.basename(ts["source"])[:-4]) for ts in data["tilesets"])

    def tile(gid):
        gid &= 0x0FFFFFFF
        if gid == 0:
            return None, 0
        base, name = max(entry for entry in first_ids if entry[0] <= gid)
        tiles = colours.get(name, [])
        return tiles[gid - base] if gid - base < len(tiles) else (None, 0)

    w, h = data["width"], data["height"]
    grid = [[None] * THUMB_W for _ in range(THUMB_H)]
    layers = [layer for layer in data["layers"] if layer["type"] == "tilelayer"]
    for ty in range(THUMB_H):
        for tx in range(THUMB_W):
            x0, x1 = tx * w // THUMB_W, max(tx * w // THUMB_W + 1, (tx + 1) * w // THUMB_W)
            y0, y1 = ty * h // THUMB_H, max(ty * h // THUMB_H + 1, (ty + 1) * h // THUMB_H)
            best = None
            for layer in layers:  # later layers draw over earlier ones
                total, weight = [0.0, 0.0, 0.0], 0.0
                for y in range(y0, y1):
                    for x in range(x0, x1):
                        colour, cover = tile(layer["data"][y * w + x])
                        if colour:
                            total = [total[i] + colour[i] * cover for i in range(3)]
                            weight += cover
                cells = (x1 - x0) * (y1 - y0)
                if weight > cells * 0.35:
                    best = tuple(c / weight for c in total)
            grid[ty][tx] = best
    holds = set()
    for layer in data["layers"]:
        for obj in layer.get("objects", []):
            kind = obj.get("type", "")
            if kind == "SaveTerminal":
                holds.add("save")
            elif kind.endswith("Boss"):
                holds.add("boss")
            elif kind.startswith("Chest") or kind.startswith("Station"):
                holds.add("find")
    return grid, holds


def act_colour(scene):
    order = [s for row in ROWS for s in row]
    colour = ACTS[0][1]
    for start, c in ACTS:
        if scene in order and order.index(scene) >= order.index(start):
            colour = c
    return colour


def main():
    colours = tile_colours()
    canvas = [[BACKDROP] * WIDTH for _ in range(HEIGHT)]

    def plot(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            canvas[y][x] = colour

    def box(x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                plot(xx, yy, colour)

    def draw_room(scene, x, y, frame):
        picture, holds = room_picture(scene, colours)
        box(x, y, THUMB_W + 2, THUMB_H + 2, frame)
        inside = tuple(c * 0.35 for c in frame)
        for ty in range(THUMB_H):
            for tx in range(THUMB_W):
                colour = picture[ty][tx] if picture and picture[ty][tx] else inside
                plot(x + 1 + tx, y + 1 + ty, colour)
        for i, what in enumerate(sorted(holds)):
            box(x + THUMB_W - 2 - 3 * i, y + 1, 2, 2, DOTS[what])

    centres = {}
    for r, row in enumerate(ROWS):
        for c, scene in enumerate(row):
            col = c if r % 2 == 0 else len(ROWS[0]) - 1 - c
            centres[scene] = (LEFT + col * PITCH_X, TOP + r * PITCH_Y)
    route = [s for row in ROWS for s in row]
    for a, b in zip(route, route[1:]):  # corridors first, rooms over them
        (ax, ay), (bx, by) = centres[a], centres[b]
        mx, my = THUMB_W // 2 + 1, THUMB_H // 2 + 1
        for x in range(min(ax, bx) + mx, max(ax, bx) + mx + 1):
            box(x, min(ay, by) + my, 1, 2, CORRIDOR)
        for y in range(min(ay, by) + my, max(ay, by) + my + 1):
            box(min(ax, bx) + mx if ay == by else ax + mx, y, 2, 1, CORRIDOR)
    for parent, side in SIDE_ROOMS.items():
        x, y = centres[parent]
        box(x + THUMB_W // 2, y + THUMB_H + 2, 2, 2, CORRIDOR)
        centres[side] = (x, y + THUMB_H + 4)
    for scene, (x, y) in centres.items():
        draw_room(scene, x, y, act_colour(scene if scene in route else
                                          next(p for p, s in SIDE_ROOMS.items() if s == scene)))

    # A small palette: every colour rounded to steps of 1/15, each given a character.
    chars = iter("abcdefghijklmnopqrstuvxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-/:;<=>?@[]^_`{|}~")
    palette, rows = {}, []
    for line in canvas:
        out = ""
        for colour in line:
            key = tuple(round(c * 15) for c in colour)
            if key not in palette:
                try:
                    palette[key] = next(chars)
                except StopIteration:
                    sys.exit("make-world-map: too many colours for one palette")
            out += palette[key]
        rows.append(out)
    # The blinking frame around the current room, and where it goes for each room.
    here = ["".join("w" if x in (0, THUMB_W + 1) or y in (0, THUMB_H + 1) else "." for x in range(THUMB_W + 2))
            for y in range(THUMB_H + 2)]
    marker = {"object": {"name": "YouAreHere", "components": [
        {"type": "UiRect", "fields": {"position": [0, 0], "size": [THUMB_W + 2, THUMB_H + 2]}},
        {"type": "Image", "fields": {"sprite": "map_you_are_here"}},
        {"type": "MapRoomMarker", "fields": {"rooms": list(centres), "places": [list(p) for p in centres.values()]}}]}}
    with open(os.path.join(CONTENT, "templates", "MapYouAreHere.json"), "w") as f:
        json.dump(marker, f)
        f.write("\n")
    sprite_file = {
        "palette": {ch: "#" + "".join("%02x" % round(v / 15 * 255) for v in key) for key, ch in palette.items()}
        | {".": [0, 0, 0, 0], "w": "#fff4a0"},
        "pivot": [0.5, 0.5],
        "sprites": [{"name": "world_map", "pixels": rows}],
    }
    target = os.path.join(CONTENT, "sprites", "world_map.json")
    with open(target, "w") as f:
        f.write('{\n  "palette": ' + json.dumps(sprite_file["palette"]) + ',\n  "pivot": [0.5, 0.5],\n')
        f.write('  "sprites": [\n    {"name": "world_map", "pixels": [\n')
        f.write(",\n".join('      "%s"' % row for row in rows))
        f.write("]},\n")
        f.write('    {"name": "map_you_are_here", "pixels": [\n')
        f.write(",\n".join('      "%s"' % row for row in here))
        f.write("]}\n  ]\n}\n")
    print("wrote", os.path.relpath(target, ROOT))


if __name__ == "__main__":
    main()
