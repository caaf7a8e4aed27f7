#!/usr/bin/env bash
# Rebuilds the seed corpora in fuzz/corpus/ from the shipped content and scripts:
#   fuzz/make-corpus.sh [path to a built driftblade, for the store files]
# Content inputs are one byte naming the kind of file (see content_fuzzer.cpp) and the file.
# Crash reproducers kept in the corpora (named crash-*) are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/dev/driftblade}
corpus=fuzz/corpus
find "$corpus" -type f ! -name 'crash-*' -delete 2>/dev/null || true
mkdir -p "$corpus"/{content,input_script,command_line,store}

kind() {  # kind byte, file, corpus name
  { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$corpus/content/$3"
}
kind 0 content/scenes/Scene_enter_restart.json scene-enter-restart
kind 1 content/scenes/scene_demo.tmj map-demo
for t in CameraSize Exit HiveGate FloatingCrystal; do kind 2 "content/templates/$t.json" "template-$t"; done
kind 3 content/project.json project
kind 4 content/sprites/boss_arenas.json sprites-boss-arenas
kind 5 content/animations/traps.json animations-traps
kind 5 content/animations/hero.json animations-hero
kind 6 content/audio/game_clips.json audio-game-clips
kind 7 content/tilesets/cave.json tileset-cave

for s in open_door save_here touch_climb pause_and_resume; do cp "content/scripts/$s.txt" "$corpus/input_script/$s"; done
printf '0 set "Canvas/Label" Text.fontSize 12\n0.1 call Body Animator.Play idle\n0.2 active Body off\n0 pointer down 80 72\n' \
  > "$corpus/input_script/set-call-active"

printf -- '--headless\n--frames\n10\n--seed\n7\n--store\n:memory:\n--dump\n-\n' > "$corpus/command_line/frames"
printf -- '--headless\n--seconds\n2.5\n--dt\n0.02\n--dump-at\n1,0.5\n--dump\nd.json\n--store\ns.db\n--store-seed\nseed.json\n' \
  > "$corpus/command_line/seconds"
printf -- '--list-components\n--json\n' > "$corpus/command_line/list"
printf -- '--export-tileset\ncave\ncave.png\n' > "$corpus/command_line/export"
printf -- '--touch-controls\non\n--scene\nscene_10\n--input\nwalk.txt\n--trace\n-\n--debug-draw\n' > "$corpus/command_line/window"

# Store files as the game writes them: empty, and holding a saved game.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"Lives": 3, "SavedGame": 1, "Room": "scene_10", "Kills": 2147483647, "Name": "hero"}' > "$work/seed.json"
"$game" --headless --frames 1 --store "$work/empty.db" --content content > /dev/null
"$game" --headless --frames 1 --store "$work/saved.db" --store-seed "$work/seed.json" --content content > /dev/null
cp "$work/empty.db" "$corpus/store/empty"
cp "$work/saved.db" "$corpus/store/saved"
head -c -7 "$work/saved.db" > "$corpus/store/saved-cut-short"

# Dictionaries: the format's keys and names (every key met in the content, the component types,
# their fields and operations), the script's words, the options, the store's own names.
"$game" --list-components --json > "$work/components.json"
python3 - "$work/components.json" <<'PY'
import json, pathlib, sys
types = json.load(open(sys.argv[1]))["components"]
keys = set()
def walk(v):
    if isinstance(v, dict):
        for k, x in v.items():
            keys.add(k)
            walk(x)
    elif isinstance(v, list):
        for x in v:
            walk(x)
for f in sorted(pathlib.Path("content").rglob("*")):
    if f.suffix in (".json", ".tmj"):
        walk(json.load(open(f)))
names = {t["name"] for t in types} | {f["name"] for t in types for f in t["fields"]}
ops = {o["name"] if isinstance(o, dict) else o for t in types for o in t["operations"]}
numbers = ["1e39", "1e400", "-1", "0", "2147483648", "4294967297", "18446744073709551615", "1e-50", "0.0001", "-0.0"]
def entry(text):  # libFuzzer's form: printable bytes as they are, others as \xNN
    out = ""
    for b in text.encode():
        c = chr(b)
        out += "\\" + c if c in '"\\' else c if 32 <= b < 127 else "\\x%02x" % b
    return '"' + out + '"'
def write(path, words):
    pathlib.Path(path).write_text("".join(entry(w) + "\n" for w in sorted(set(words))))
write("fuzz/dictionaries/content.dict",
      [f'"{k}":' for k in keys | names] + [f'"{n}"' for n in names | ops] + numbers + ["[", "]", "{", "}", "null", "true"])
write("fuzz/dictionaries/input_script.dict",
      ["key ", "pointer ", "call ", "set ", "active ", " down", " up", " on", " off", "\"", "#", "\n", "left shift", "space"]
      + [f"{t['name']}.{f['name']}" for t in types for f in t["fields"]][:400]
      + [f"{t['name']}.{o['name'] if isinstance(o, dict) else o}" for t in types for o in t["operations"]] + numbers)
write("fuzz/dictionaries/command_line.dict",
      ["--headless\n", "--content\n", "--scene\n", "--frames\n", "--seconds\n", "--dt\n", "--seed\n", "--input\n",
       "--store\n", "--dump\n", "--log\n", "--screenshot\n", "--touch-controls\n", "--dump-at\n", "--store-seed\n",
       "--trace\n", "--debug-draw\n", "--list-components\n", "--json\n", "--export-tileset\n", "--help\n", ":memory:",
       ":MEMORY:", "-", "auto", "on", "off", ",", "010", "0x10", "inf", "nan", "-1", "1e30"] + numbers)
write("fuzz/dictionaries/store.dict",
      ["SQLite format 3\x00", "driftblade-kv 1", "meta", "kv", "format", "key", "ivalue", "svalue", "CREATE TABLE",
       "PRIMARY KEY", "sqlite_autoindex_kv_1", "sqlite_autoindex_meta_1", "table", "index", "\x0d\x00\x00\x00",
       "\x05\x00\x00\x00", "\x0a\x00\x00\x00", "\x02\x00\x00\x00"])
PY
