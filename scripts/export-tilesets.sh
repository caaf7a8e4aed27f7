#!/usr/bin/env bash
# Writes every tileset of content/tilesets/ as the Tiled editor reads it: NAME.png (the tiles in
# rows) and NAME.tsj beside NAME.json, where the rooms' maps refer to them. Both are committed,
# so Tiled shows a checked-out room at once; a test checks they match the tileset files.
#   scripts/export-tilesets.sh [path/to/driftblade]   (default: build/dev/driftblade)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/dev/driftblade}"
if [[ ! -x "$game" ]]; then
  echo "export-tilesets: no game at $game; build it first (cmake --build --preset dev)" >&2
  exit 1
fi
shopt -s nullglob
for file in "$root"/content/tilesets/*.json; do
  name="$(basename "$file" .json)"
  "$game" --content "$root/content" --export-tileset "$name" "$root/content/tilesets/$name.png"
  echo "export-tilesets: $name.png, $name.tsj"
done
