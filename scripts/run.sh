#!/usr/bin/env bash
# Builds a release and starts the program (needs a display) from the folder
# that holds gong.mp3.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCOREBOARD_TESTS=OFF >/dev/null
cmake --build build-release --target karate-scoreboard
cd build-release
exec ./karate-scoreboard
