#!/usr/bin/env bash
# Makes the packaged intro film, content/videos/intro_film.mp4: four seconds of the title's
# logo (scripts/intro-film/scene_film_logo.json) drawn frame by frame by the game's own
# headless runner, with a jingle synthesised by ffmpeg, encoded small (160 x 144, 15 fps).
# Usage: scripts/make-intro-film.sh [path/to/driftblade]   (default: build/dev/driftblade)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/dev/driftblade}"
fps=15
seconds=4
frames=$((fps * seconds))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/content" "$work/content"
cp "$root/scripts/intro-film/scene_film_logo.json" "$work/content/scenes/"

# Frame i is the picture after i + 1 frames of 1/15 s.
seq 0 $((frames - 1)) | xargs -P 4 -I{} sh -c \
  'n=$(printf "%03d" {}); "$0" --headless --content "$1/content" --scene scene_film_logo --store :memory: \
     --dt 0.0666667 --frames $(({} + 1)) --screenshot "$1/frame_$n.png"' "$game" "$work"

# A rising four-note jingle, each note ringing out.
jingle="0.25*sin(2*PI*t*if(lt(t,0.5),523.25,if(lt(t,1),659.25,if(lt(t,1.5),783.99,1046.5))))*exp(-2.5*mod(t,0.5)*lt(t,1.5)-1.2*(t-1.5)*gte(t,1.5))"

mkdir -p "$root/content/videos"
ffmpeg -hide_banner -loglevel error -y \
  -framerate $fps -i "$work/frame_%03d.png" \
  -f lavfi -i "aevalsrc=exprs='$jingle':s=22050:d=$seconds" \
  -c:v mpeg4 -q:v 4 -pix_fmt yuv420p -c:a aac -b:a 48k -ac 1 -shortest -map_metadata -1 -movflags +faststart \
  "$root/content/videos/intro_film.mp4"
echo "made content/videos/intro_film.mp4 ($(stat -c %s "$root/content/videos/intro_film.mp4") bytes)"
