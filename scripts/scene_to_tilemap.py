#!/usr/bin/env python3
"""Turns a room written as scene JSON into a Tiled map (.tmj) drawn with the "stone" tileset.

    scripts/scene_to_tilemap.py content/scenes/scene_00.json [...]

Static box colliders on the "Solid" layer become painted solid tiles (snapped to the 8 x 8
grid), the room gets a background wall and rock around it for the camera to show, and every
other object becomes a point object of the "Objects" layer: a placed template keeps its
template as the object's class, fields become "Component.field" properties, and plain objects
keep their components the same way. Writes NAME.tmj beside the scene file; the scene file is
left for the caller to remove. Objects the map cannot express (children, components without
fields) stop the conversion with a message; hand-tune the map in Tiled afterwards.
"""
import json
import os
import sys

TILE = 8
MARGIN_X, MARGIN_BELOW, MARGIN_ABOVE = 10, 9, 5  # tiles of rock (and sky) around the room
TILES = ["ground_top", "ground", "wall", "ledge", "platform", "spikes",
         "back_wall", "back_wall_moss", "back_pillar", "back_window"]
GID = {name: i + 1 for i, name in enumerate(TILES)}  # firstgid 1


class Unconvertible(Exception):
    pass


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


def convert(scene_file):
    content = os.path.dirname(os.path.dirname(os.path.abspath(scene_file)))
    with open(scene_file) as f:
        scene = json.load(f)
    objects = scene["objects"]
    rects = [r for r in (solid_rect(o) for o in objects) if r]
    if not rects:
        raise Unconvertible("no solid colliders: not a room")
    room_w = snap(max(r[2] for r in rects))
    room_h = max(18, snap(max(r[3] for r in rects)))
    width, height = room_w + 2 * MARGIN_X, room_h + MARGIN_BELOW + MARGIN_ABOVE
    origin_x, origin_y = -MARGIN_X * TILE, -MARGIN_BELOW * TILE

    def cell(col, row_from_bottom):  # room tile coordinates -> index into the data
        c, r = col + MARGIN_X, height - 1 - (row_from_bottom + MARGIN_BELOW)
        return r * width + c

    back = [0] * (width * height)
    ground = [0] * (width * height)
    for col in range(-MARGIN_X, room_w + MARGIN_X):
        for row in range(-MARGIN_BELOW, room_h + MARGIN_ABOVE):
            inside = 0 <= col < room_w and 0 <= row < room_h
            if row >= room_h or inside:
                pattern = (col * 7 + row * 3) % 23
                back[cell(col, row)] = GID["back_wall_moss" if pattern == 0 else "back_window" if pattern == 11 and row > 3 else "back_wall"]
            if inside and col % 10 == 5:
                back[cell(col, row)] = GID["back_pillar"]
            if not inside and row < room_h:
                ground[cell(col, row)] = GID["ground_top" if row == room_h - 1 and (col < 0 or col >= room_w) else "ground"]
    for left, bottom, right, top in rects:
        c0, c1 = snap(left), max(snap(left) + 1, snap(right))
        r0, r1 = snap(bottom), max(snap(bottom) + 1, snap(top))
        wall = (r1 - r0) > (c1 - c0)
        thin = r1 - r0 == 1 and r0 > 0
        for col in range(c0, c1):
            for row in range(r0, r1):
                name = "wall" if wall else "ledge" if thin else "ground_top" if row == r1 - 1 else "ground"
                ground[cell(col, row)] = GID[name]

    placed = []
    next_id = 1
    for obj in objects:
        if solid_rect(obj):
            continue
        if obj.get("children"):
            raise Unconvertible("object %s has children" % obj.get("name", obj.get("template")))
        pos = obj.get("position") or template_position(content, obj["template"]) if "template" in obj else obj.get("position", [0, 0])
        pos = list(pos) + [0] * (3 - len(pos))
        props = []
        for key in ("tag", "layer", "active", "persistent"):
            if key in obj:
                props.append(tiled_property(key, obj[key]))
        if pos[2]:
            props.append(tiled_property("z", float(pos[2])))
        if "template" in obj:
            for target, fields in obj.get("fields", {}).items():
                for field, value in fields.items():
                    props.append(tiled_property(target + "." + field, value))
        for comp in obj.get("components", []):
            if not comp.get("fields") or set(comp) - {"type", "fields"}:
                raise Unconvertible("object %s: component %s has no fields (or more than fields)" % (obj["name"], comp["type"]))
            for field, value in comp["fields"].items():
                props.append(tiled_property(comp["type"] + "." + field, value))
        props.sort(key=lambda p: p["name"])  # as Tiled writes them
        tobj = {"id": next_id, "name": obj.get("name", ""), "type": obj.get("template", ""), "point": True,
                "rotation": 0, "visible": True, "width": 0, "height": 0,
                "x": pos[0] - origin_x, "y": height * TILE - (pos[1] - origin_y)}
        if props:
            tobj["properties"] = props
        placed.append(tobj)
        next_id += 1

    def tile_layer(layer_id, name, data):
        return {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": width, "height": height,
                "opacity": 1, "visible": True, "data": data}

    tmj = {
        "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
        "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
        "width": width, "height": height, "tilewidth": TILE, "tileheight": TILE,
        "nextlayerid": 4, "nextobjectid": next_id,
        "properties": [{"name": "originX", "type": "float", "value": float(origin_x)},
                       {"name": "originY", "type": "float", "value": float(origin_y)}],
        "tilesets": [{"firstgid": 1, "source": "../tilesets/stone.tsj"}],
        "layers": [tile_layer(1, "Background", back), tile_layer(2, "Ground", ground),
                   {"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "index", "x": 0, "y": 0,
                    "opacity": 1, "visible": True, "objects": placed}],
    }
    return tmj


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


def main(argv):
    failed = False
    for scene_file in argv[1:]:
        try:
            tmj = convert(scene_file)
        except Unconvertible as e:
            print("%s: %s" % (scene_file, e), file=sys.stderr)
            failed = True
            continue
        out = os.path.splitext(scene_file)[0] + ".tmj"
        write_tmj(tmj, out)
        print("wrote " + out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
