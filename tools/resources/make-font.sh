#!/usr/bin/env bash
# Builds the bundled face used where "Impact" is not installed: Noto Sans
# ExtraCondensed Black (SIL OFL 1.1, no reserved font name), cut down to
# Latin and Cyrillic and renamed so that it can never be confused with an
# installed Noto Sans. Needs Debian packages fonts-noto-extra, python3-fonttools.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../resources/fonts/BoardCondensed.ttf"
src=/usr/share/fonts/truetype/noto/NotoSans-ExtraCondensedBlack.ttf
/usr/bin/python3 -m fontTools.subset "$src" --output-file="$out.tmp" \
  --unicodes='U+0020-007E,U+00A0-00FF,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+20AC,U+2116' \
  --layout-features='*' --name-IDs='*' --name-languages='*'
/usr/bin/python3 - "$out.tmp" "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
names = {1: "Board Condensed", 2: "Regular", 4: "Board Condensed",
         6: "BoardCondensed-Regular", 16: "Board Condensed", 17: "Regular"}
for rec in f["name"].names:
    if rec.nameID in names:
        rec.string = names[rec.nameID]
    elif rec.nameID == 3:
        rec.string = "BoardCondensed-Regular"
f.save(sys.argv[2])
PY
rm -f "$out.tmp"
cp /usr/share/doc/fonts-noto-extra/copyright "$here/../../resources/fonts/LICENSE-BoardCondensed.txt"
