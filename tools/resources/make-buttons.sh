#!/bin/sh
# Draws the tool-button pictures in resources/buttons/.
# Needs Debian package: imagemagick (convert, identify).
# The PNGs are committed, so the build never runs this; rerun it after changing a drawing.
#
# Each picture is 32x32, 24-bit, on a flat magenta key (#ff00ff) that the
# program turns transparent by reading the bottom-left pixel. Anti-aliasing
# stays off everywhere: a blended edge would mix with magenta and show as a
# pink fringe once the key is removed. Two-state pictures are a 64x32 strip,
# normal on the left and disabled on the right.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/resources/buttons"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

key='#ff00ff'

# Every drawing goes onto a transparent canvas first; with anti-aliasing off
# its alpha is strictly 0 or 1, which gives an exact mask of what was drawn.
canvas() {
  convert -size 32x32 xc:none +antialias "$@"
}

# Two-tone shape from -fx conditions on the pixel column i and row j: the
# outline colour where $3 holds, the fill colour over it where $5 holds.
# Diagonals done this way get even, mirror-exact stair steps, which
# -draw polygon does not give without anti-aliasing.
fxshape() {
  convert -size 32x32 xc:none \
    \( -size 32x32 "xc:$2" \( -size 32x32 xc:black -fx "$3" \) \
       -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
    \( -size 32x32 "xc:$4" \( -size 32x32 xc:black -fx "$5" \) \
       -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
    "$1"
}

# Diagonal bars through the centre: "\" runs along i-j = 0, "/" along i+j = 31.
# Half-width 3 for the fill, 4 with the outline; ends cut square.
back='abs(i-j)<=3 && abs(i+j-31)<=20'
fwd='abs(i+j-31)<=3 && abs(i-j)<=20'
back_edge='abs(i-j)<=4 && abs(i+j-31)<=21'
fwd_edge='abs(i+j-31)<=4 && abs(i-j)<=21'

# Cross used for both "close scoreboard" and "stop". Both outlines go down
# before either fill, so no outline runs through the middle.
draw_cross() {
  fxshape "$1" '#8c0a0a' "$back_edge || $fwd_edge" '#e02424' "$back || $fwd"
}

# Operator's small monitor beside the large scoreboard screen, which shows the
# board's navy with a red and a white score block.
draw_monitors() {
  canvas \
    -fill '#2e2e2e' -draw 'rectangle 2,14 11,22' \
    -fill '#a8d4ff' -draw 'rectangle 3,15 10,21' \
    -fill '#e8f4ff' -draw 'line 4,16 6,16' \
    -fill '#4a4a4a' -draw 'rectangle 6,23 7,24' \
    -fill '#2e2e2e' -draw 'rectangle 4,25 9,26' \
    -fill '#2e2e2e' -draw 'rectangle 13,7 29,21' \
    -fill '#0a1a78' -draw 'rectangle 15,9 27,19' \
    -fill '#e03030' -draw 'rectangle 16,11 20,17' \
    -fill '#f2f2f2' -draw 'rectangle 22,11 26,17' \
    -fill '#4a4a4a' -draw 'rectangle 20,22 22,24' \
    -fill '#2e2e2e' -draw 'rectangle 16,25 26,26' \
    "$1"
}

# Right-pointing triangle with 1:2 slopes, so each edge steps one row per two columns.
draw_begin() {
  fxshape "$1" '#1f6e23' 'i>=7 && abs(j-15.5)<=(29-i)/2' \
                '#3dba44' 'i>=8 && abs(j-15.5)<=(27-i)/2'
}

draw_pause() {
  canvas \
    -fill '#1c2f7a' -draw 'rectangle 8,6 14,25' -draw 'rectangle 17,6 23,25' \
    -fill '#f2c230' -draw 'rectangle 9,7 13,24' -draw 'rectangle 18,7 22,24' \
    "$1"
}

# The "/" bar of the cross alone; it stops well clear of the bottom-left
# pixel, which has to stay the key colour.
draw_reset() {
  fxshape "$1" '#8c0a0a' "$fwd_edge" '#e02424' "$fwd"
}

# Normal state: the drawing flattened onto the key.
normal() {
  convert "$1" -background "$key" -flatten -alpha off "$2"
}

# Disabled state, the classic flat look: the drawing in muted greys with a
# white copy one pixel down-right behind it, as if pressed into the button face.
disabled() {
  convert -size 32x32 "xc:$key" \
    \( "$1" -fill white -colorize 100 -geometry +1+1 \) -composite \
    \( "$1" -colorspace Gray +level 38%,78% -colorspace sRGB \) -composite \
    -alpha off "$2"
}

# 24-bit PNG (colour type 2) without timestamps, so reruns give identical files.
save() {
  convert "$@" -strip -define png:exclude-chunks=date,time "PNG24:$dst"
}

# The key must fill the bottom-left pixel of every image, and no drawn pixel
# may be the key colour itself or it would turn into a hole: the normal image
# must have exactly as many non-key pixels as were drawn.
check() {
  f="$out/$1.png"
  geom=$(identify -format '%wx%h' "$f")
  [ "$geom" = "$2" ] || { echo "$1.png is $geom, want $2" >&2; exit 1; }
  ctype=$(identify -verbose "$f" | sed -n 's/^ *png:IHDR.color_type: *\([0-9]*\).*/\1/p')
  [ "$ctype" = 2 ] || { echo "$1.png colour type is '$ctype', want 2 (RGB)" >&2; exit 1; }
  x=0
  while [ "$x" -lt "${2%x*}" ]; do
    corner=$(convert "$f" -format "%[hex:p{$x,31}]" info:)
    [ "$corner" = FF00FF ] || { echo "$1.png pixel $x,31 is #$corner, not the key" >&2; exit 1; }
    x=$((x + 32))
  done
  drawn=$(convert "$3" -alpha extract -format '%[fx:round(mean*w*h)]' info:)
  solid=$(convert "$f" -crop 32x32+0+0 +repage -fill black -opaque "$key" \
    -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:)
  [ "$drawn" = "$solid" ] || { echo "$1.png: $drawn pixels drawn but $solid differ from the key" >&2; exit 1; }
}

strip() {
  name=$1
  draw_$2 "$tmp/$name.draw.png"
  normal "$tmp/$name.draw.png" "$tmp/$name.n.png"
  disabled "$tmp/$name.draw.png" "$tmp/$name.d.png"
  dst="$out/$name.png"
  save "$tmp/$name.n.png" "$tmp/$name.d.png" +append
  check "$name" 64x32 "$tmp/$name.draw.png"
}

single() {
  name=$1
  draw_$2 "$tmp/$name.draw.png"
  normal "$tmp/$name.draw.png" "$tmp/$name.n.png"
  dst="$out/$name.png"
  save "$tmp/$name.n.png"
  check "$name" 32x32 "$tmp/$name.draw.png"
}

strip open_tablo monitors
strip close_tablo cross
strip stop cross
single begin begin
single pause pause
single reset reset

echo "wrote $out/*.png"
