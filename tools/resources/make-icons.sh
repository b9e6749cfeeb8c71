#!/bin/sh
# Renders the application icon: resources/icon.png (32x32 RGBA) and
# resources/icon.ico (16, 32, 48 and 256 px, for the Windows resource script).
# Needs Debian packages: librsvg2-bin (rsvg-convert), imagemagick (convert, identify).
# The outputs are committed, so the build never runs this; rerun it after editing the SVGs.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
res="$root/resources"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rsvg-convert --width 32 --height 32 --format png "$res/icon.svg" --output "$res/icon.png"

# Small sizes use the simplified drawing; from 48 px up the full logo has room
# for its detail.
rsvg-convert --width 16 --height 16 --format png "$res/icon.svg" --output "$tmp/16.png"
cp "$res/icon.png" "$tmp/32.png"
rsvg-convert --width 48 --height 48 --format png "$res/logo.svg" --output "$tmp/48.png"
rsvg-convert --width 256 --height 256 --format png "$res/logo.svg" --output "$tmp/256.png"
convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$tmp/256.png" "$res/icon.ico"

geom=$(identify -format '%wx%h' "$res/icon.png")
[ "$geom" = 32x32 ] || { echo "icon.png is $geom, want 32x32" >&2; exit 1; }
ctype=$(identify -verbose "$res/icon.png" | sed -n 's/^ *png:IHDR.color_type: *\([0-9]*\).*/\1/p')
[ "$ctype" = 6 ] || { echo "icon.png colour type is '$ctype', want 6 (RGBA)" >&2; exit 1; }
sizes=$(identify -format '%w ' "$res/icon.ico")
[ "$sizes" = "16 32 48 256 " ] || { echo "icon.ico holds sizes '$sizes', want 16 32 48 256" >&2; exit 1; }

echo "wrote $res/icon.png $res/icon.ico"
