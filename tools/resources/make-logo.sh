#!/bin/sh
# Renders resources/logo.svg to resources/logo.png (215x215 RGBA).
# Needs Debian packages: librsvg2-bin (rsvg-convert), imagemagick (identify, for the check).
# The PNG is committed, so the build never runs this; rerun it after editing the SVG.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
src="$root/resources/logo.svg"
out="$root/resources/logo.png"

rsvg-convert --width 215 --height 215 --format png "$src" --output "$out"

# The scoreboard draws the logo over navy, so the corners must be see-through
# and the file must keep its alpha channel (colour type 6).
geom=$(identify -format '%wx%h' "$out")
[ "$geom" = 215x215 ] || { echo "logo.png is $geom, want 215x215" >&2; exit 1; }
ctype=$(identify -verbose "$out" | sed -n 's/^ *png:IHDR.color_type: *\([0-9]*\).*/\1/p')
[ "$ctype" = 6 ] || { echo "logo.png colour type is '$ctype', want 6 (RGBA)" >&2; exit 1; }
corner=$(convert "$out" -crop 33x33+0+0 +repage -alpha extract -format '%[fx:maxima]' info:)
[ "$corner" = 0 ] || { echo "logo.png top-left corner is not fully transparent" >&2; exit 1; }

echo "wrote $out"
