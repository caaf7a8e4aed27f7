#!/usr/bin/env python3
"""Turns a room written as scene JSON into a Tiled map (.tmj) drawn with our tilesets.

    scripts/scene_to_tilemap.py [--theme ground|cave|tech] [--out DIR] content/scenes/scene_00.json [...]

Static box colliders on the "Solid" layer become painted solid tiles (snapped to the 8 x 8
grid, each tile the piece its neighbours ask for: edges, corners, ledges, columns), the room
gets a background wall, decorations and rock around it for the camera to show, and every other
object becomes a point object of the "Objects" layer: a placed template keeps its template as
the object's class, fields become "Component.field" properties, and plain objects keep their
components the same way. Writes NAME.tmj into DIR (default: beside the scene file); the scene
file is left for the caller to remove. Objects the map cannot express (children, components
without fields) stop the conversion with a message. Hand-tune the map in Tiled afterwards.
"""
import json
import os
import sys

TILE = 8
MARGIN_X, MARGIN_BELOW, MARGIN_ABOVE = 10, 9, 5  # tiles of rock (and dark) around the room

# The map's tilesets in this order; gids follow from their tile counts.
TILESETS = ["ground", "walls", "cave", "tech", "background", "platforms", "decorations"]
THEMES = {
    # solid: (prefix of floors and ledges), wall: (prefix of tall walls), top: prefix of top edges
    "ground": {"solid": "ground_", "wall": "wall_", "top": None,
               "back": ["bg_brick"] * 6 + ["bg_brick_var"], "decor": "torch"},
    "cave": {"solid": "rock_", "wall": "rock_", "top": "moss_",
             "back": ["cave_bg"] * 5 + ["cave_bg_var"], "decor": "crystals"},
    "tech": {"solid": "metal_", "wall": "metal_", "top": None,
             "back": ["tech_bg"] * 17 + ["tech_bg_vent", "tech_bg_vent", "tech_bg_light"], "decor": "lamp"},
}


class Unconvertible(Exception):
    pass


def load_gids(content):
    gids, tilesets, first = {}, [], 1
    for name in TILESETS:
        with open(os.path.join(content, "tilesets", name + ".json")) as f:
            tiles = json.load(f)["tiles"]
        tilesets.append({"firstgid": first, "source": "../tilesets/%s.tsj" % name})
        for i, tile in enumerate(tiles):
            gids[tile["name"]] = first + i
        first += len(tiles)
    return gids, tilesets


def piece(solid, col, row):
    """The piece of a solid cell, from its neighbours (rows count upward)."""
    up, down = solid(col, row + 1), solid(col, row - 1)
    left, right = solid(col - 1, row), solid(col + 1, row)
    if not up and not down:
        if not left and not right:
            return "block"
        return "ledge_left" if not left else "ledge_right" if not right else "ledge"
    if not left and not right:
        return "column_top" if not up else "column_bottom" if not down else "column"
    if not up:
        return "top_left" if not left else "top_right" if not right else "top"
    if not down:
        return "bottom_left" if not left else "bottom_right" if not right else "bottom"
    if not left:
        return "left"
    if not right:
        return "right"
    for corner, dc, dr in (("top_left", -1, 1), ("top_right", 1, 1), ("bottom_left", -1, -1), ("bottom_right", 1, -1)):
        if not solid(col + dc, row + dr):
            return "inner_" + corner
    return "fill"


def scatter(col, row):
    """A fixed hash of a cell, to vary background tiles without a visible pattern."""
    h = (col * 73856093) ^ (row * 19349663)
    return (h ^ (h >> 13)) & 0xffff


def template_position(content, name):
    with open(os.path.join(content, "templates", name + ".json")) as f:
        return json.load(f)["object"].get("position", [0, 0, 0])


def solid_rect(obj):
    """The collider rectangle (left, bottom, right, top) of a plain static solid box, else None."""
    if "template" in obj or obj.get("layer") != "Solid" or obj.get("children"):
        return None
    comps = obj.get("components", [])
    boxes = [c for c in comps if c["type"] == "BoxCollider2D"]
    others = [c for c in comps if c["type"] not in ("BoxCollider2D", "SpriteRenderer")]
    if len(boxes) != 1 or others or boxes[0].get("fields", {}).get("isTrigger"):
        return None
    fields = boxes[0].get("fields", {})
    w, h = fields.get("size", [1, 1])
    ox, oy = fields.get("offset", [0, 0])
    x, y = obj.get("position", [0, 0])[:2]
    cx, cy = x + ox, y + oy
    return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def snap(v):
    return int(round(v / TILE))


def tiled_property(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str):
        return {"name": name, "type": "string", "value": value}
    if value is None:
        raise Unconvertible("property %s is null" % name)
    return {"name": name, "type": "string", "value": json.dumps(value)}


def paint(rects, theme, gids):
    """The tile layers (background, decorations, ground) of a room, and its size."""
    style = THEMES[theme]
    room_w = snap(max(r[2] for r in rects))
    room_h = max(18, snap(max(r[3] for r in rects)))
    width, height = room_w + 2 * MARGIN_X, room_h + MARGIN_BELOW + MARGIN_ABOVE
    cols = range(-MARGIN_X, room_w + MARGIN_X)
    rows = range(-MARGIN_BELOW, room_h + MARGIN_ABOVE)

    # Solid: the room's colliders, and rock below and beside the room up to its height.
    solid_cells, wall_cells = set(), set()
    for col in cols:
        for row in rows:
            if row < 0 or (not 0 <= col < room_w and row < room_h):
                solid_cells.add((col, row))
    for left, bottom, right, top in rects:
        c0, r0 = snap(left), snap(bottom)
        c1, r1 = max(c0 + 1, snap(right)), max(r0 + 1, snap(top))
        for col in range(c0, c1):
            for row in range(r0, r1):
                solid_cells.add((col, row))
                if r1 - r0 > 2 and r1 - r0 > c1 - c0:
                    wall_cells.add((col, row))

    def solid(col, row):  # beyond the map counts as rock: no edge drawn at the map's border
        return (col, row) in solid_cells or not (cols.start <= col < cols.stop and rows.start <= row < rows.stop)

    def cell(col, row):
        return (height - 1 - (row + MARGIN_BELOW)) * width + col + MARGIN_X

    back, decor, ground = ([0] * (width * height) for _ in range(3))
    for col in cols:
        for row in rows:
            at = cell(col, row)
            if (col, row) in solid_cells:
                wall = (col, row) in wall_cells
                name = piece(solid, col, row)
                prefix = style["wall"] if wall else style["solid"]
                if name.startswith("top") and style["top"] and not wall:
                    prefix = style["top"]
                elif name.startswith("ledge") and style["top"] and not wall:
                    prefix = style["top"]
                if name == "fill" and (col * 5 + row * 3) % 17 == 0:
                    name = {"ground_": "fill_stone", "wall_": "fill_cracked"}.get(prefix, name)
                ground[at] = gids[prefix + name]
            elif row >= room_h:
                back[at] = gids["bg_dark"]
            else:
                back[at] = gids[style["back"][scatter(col, row) % len(style["back"])]]
                if theme == "ground" and col % 12 == 6:  # columns up the room's back wall
                    back[at] = gids["bg_column_top" if row == room_h - 1 else "bg_column"]
                elif theme == "ground" and col % 12 == 0 and row in (9, 10):
                    back[at] = gids["bg_window_top" if row == 10 else "bg_window_bottom"]
    # A decoration every few tiles: torches and lamps on the wall, crystals on the floor.
    for col in range(3, room_w - 2, 9):
        if style["decor"] == "crystals":
            for row in range(0, room_h - 1):
                if (col, row) in solid_cells and (col, row + 1) not in solid_cells:
                    decor[cell(col, row + 1)] = gids["crystals"]
                    break
        elif (col, 6) not in solid_cells:
            decor[cell(col, 6)] = gids[style["decor"]]
    return back, decor, ground, width, height


def convert(scene_file, theme):
    content = os.path.dirname(os.path.dirname(os.path.abspath(scene_file)))
    with open(scene_file) as f:
        scene = json.load(f)
    objects = scene["objects"]
    rects = [r for r in (solid_rect(o) for o in objects) if r]
    if not rects:
        raise Unconvertible("no solid colliders: not a room")
    gids, tilesets = load_gids(content)
    back, decor, ground, width, height = paint(rects, theme, gids)
    origin_x, origin_y = -MARGIN_X * TILE, -MARGIN_BELOW * TILE

    placed = []
    for obj in objects:
        if solid_rect(obj):
            continue
        label = obj.get("name", obj.get("template"))
        if obj.get("children"):
            raise Unconvertible("object %s has children" % label)
        unknown = set(obj) - {"name", "template", "tag", "layer", "active", "persistent", "position", "scale", "fields",
                              "components"}
        if unknown:
            raise Unconvertible("object %s: keys %s" % (label, ", ".join(sorted(unknown))))
        if "template" in obj:
            pos = obj.get("position") or template_position(content, obj["template"])
        else:
            pos = obj.get("position", [0, 0])
        pos = list(pos) + [0] * (3 - len(pos))
        props = [tiled_property(key, obj[key]) for key in ("tag", "layer", "active", "persistent") if key in obj]
        if pos[2]:
            props.append(tiled_property("z", float(pos[2])))
        if "scale" in obj:
            props.append(tiled_property("scale", obj["scale"]))
        for target, fields in obj.get("fields", {}).items():
            for field, value in fields.items():
                props.append(tiled_property(target + "." + field, value))
        for comp in obj.get("components", []):
            if not comp.get("fields") or set(comp) - {"type", "fields"}:
                raise Unconvertible("object %s: component %s has no fields (or more than fields)" % (label, comp["type"]))
            for field, value in comp["fields"].items():
                props.append(tiled_property(comp["type"] + "." + field, value))
        props.sort(key=lambda p: p["name"])  # as Tiled writes them
        tobj = {"id": len(placed) + 1, "name": obj.get("name", ""), "type": obj.get("template", ""), "point": True,
                "rotation": 0, "visible": True, "width": 0, "height": 0,
                "x": pos[0] - origin_x, "y": height * TILE - (pos[1] - origin_y)}
        if props:
            tobj["properties"] = props
        placed.append(tobj)

    def tile_layer(layer_id, name, data):
        return {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": width, "height": height,
                "opacity": 1, "visible": True, "data": data}

    return {
        "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
        "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
        "width": width, "height": height, "tilewidth": TILE, "tileheight": TILE,
        "nextlayerid": 5, "nextobjectid": len(placed) + 1,
        "properties": [{"name": "originX", "type": "float", "value": float(origin_x)},
                       {"name": "originY", "type": "float", "value": float(origin_y)}],
        "tilesets": tilesets,
        "layers": [tile_layer(1, "Background", back), tile_layer(2, "Decorations", decor), tile_layer(3, "Ground", ground),
                   {"id": 4, "name": "Objects", "type": "objectgroup", "draworder": "index", "x": 0, "y": 0,
                    "opacity": 1, "visible": True, "objects": placed}],
    }


def write_tmj(tmj, path):
    # One map row per line keeps diffs of the tile layers readable.
    rows_of = {}
    for layer in tmj["layers"]:
        if layer["type"] == "tilelayer":
            key = "@rows%d@" % layer["id"]
            w = layer["width"]
            rows_of[key] = [", ".join(str(v) for v in layer["data"][i:i + w]) for i in range(0, len(layer["data"]), w)]
            layer["data"] = key
    text = json.dumps(tmj, indent=1)
    for key, rows in rows_of.items():
        text = text.replace('"%s"' % key, "[\n   " + ",\n   ".join(rows) + "]")
    with open(path, "w") as f:
        f.write(text + "\n")


def main(args):
    theme, out_dir, files = "ground", None, []
    while args:
        if args[0] == "--theme" and len(args) > 1:
            theme, args = args[1], args[2:]
        elif args[0] == "--out" and len(args) > 1:
            out_dir, args = args[1], args[2:]
        else:
            files.append(args[0])
            args = args[1:]
    if theme not in THEMES:
        print("unknown theme %s (one of %s)" % (theme, ", ".join(THEMES)), file=sys.stderr)
        return 2
    failed = False
    for scene_file in files:
        try:
            tmj = convert(scene_file, theme)
        except Unconvertible as e:
            print("%s: %s" % (scene_file, e), file=sys.stderr)
            failed = True
            continue
        name = os.path.splitext(os.path.basename(scene_file))[0] + ".tmj"
        out = os.path.join(out_dir or os.path.dirname(scene_file), name)
        write_tmj(tmj, out)
        print("wrote " + out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
