#!/usr/bin/env bash
# Fails when a source includes a file by a path through "../". Each layer sees only its
# own folder and those below it, through the include path the build gives it; a quoted
# include is looked for beside the including file first, so "../scoreboard/U_Tablo.h"
# from widgets/ would build and go around the layers. Include by name instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tracked sources; outside a git checkout every source of every top folder but the
# build folders, so that a new folder is never left out.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . \( -path './build*' -o -path ./out -o -path ./.git \) -prune \
                             -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' "${files[@]}"; then
    echo "check-includes: the includes above reach another folder through \"../\"; include by name, as the layer's include path allows" >&2
    exit 1
fi
