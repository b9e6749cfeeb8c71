#!/usr/bin/env bash
# Builds a release and packs it: out/karate-scoreboard_<version>_<arch>.deb on Debian.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCOREBOARD_TESTS=OFF >/dev/null
cmake --build build-release
mkdir -p out
(cd build-release && cpack -B "$PWD/../out" >/dev/null)
rm -rf out/_CPack_Packages
ls out/*.deb 2>/dev/null || ls out
