#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it with the
# committed .clang-format. `clang-format -i <files>` puts a file right.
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
clang-format --dry-run --Werror "${files[@]}"
