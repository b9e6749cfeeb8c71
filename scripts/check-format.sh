#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it with the
# committed .clang-format. `clang-format -i <files>` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=sources.sh
source scripts/sources.sh
clang-format --dry-run --Werror "${sources[@]}"
