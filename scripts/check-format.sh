#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it with the
# committed .clang-format. `clang-format -i <files>` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find app bench console scoreboard sound testsupport tests tools widgets \
                 -name '*.cpp' -o -name '*.h' | sort)
fi
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
