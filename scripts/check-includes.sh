#!/usr/bin/env bash
# Fails when a source includes a file by a path through "../". Each layer sees only its
# own folder and those below it, through the include path the build gives it; a quoted
# include is looked for beside the including file first, so "../scoreboard/U_Tablo.h"
# from widgets/ would build and go around the layers. Include by name instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find app bench console scoreboard testsupport tests tools widgets \
                 -name '*.cpp' -o -name '*.h' | sort)
fi
# shellcheck disable=SC2086
if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' $files; then
    echo "check-includes: the includes above reach another folder through \"../\"; include by name, as the layer's include path allows" >&2
    exit 1
fi
