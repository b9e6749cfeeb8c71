#!/usr/bin/env bash
# Fails on an include that goes around the layers:
# - a file by a path through "../". Each layer sees only its own folder and those below
#   it, through the include path the build gives it; a quoted include is looked for
#   beside the including file first, so "../scoreboard/U_Tablo.h" from widgets/ would
#   build and go around the layers. Include by name instead.
# - a Qt Gui, Qt Widgets or Qt Multimedia header in core/ or soundclient/ (Qt Core
#   only), and a Qt Multimedia header outside sound/ (the sound process's alone; the
#   benchmarks' plain player is what the gong is measured against). Qt's include root is
#   on every path, so <QtWidgets/QWidget> would build where <QWidget> does not.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=sources.sh
source scripts/sources.sh

failed=0
refuse() {
    local why=$1 pattern=$2; shift 2
    [ $# -gt 0 ] || return 0
    if grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$@"; then
        echo "check-includes: the includes above $why" >&2
        failed=1
    fi
}
in_folders() { # the sources under any of the folders given
    local folder file
    for file in "${sources[@]}"; do
        for folder in "$@"; do
            [[ $file == "$folder"/* ]] && echo "$file" && break
        done
    done
}
not_in_folders() {
    local folder file
    for file in "${sources[@]}"; do
        for folder in "$@"; do
            [[ $file == "$folder"/* ]] && continue 2
        done
        echo "$file"
    done
}
# A module's headers by their module path, and by class name where Qt's headers are
# installed (<QWidget> finds its way in through a target that links Qt Widgets).
module_pattern() {
    local names=() module headers
    headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)
    for module in "$@"; do
        names+=("$module/[^>]*")
        if [ -n "$headers" ] && [ -d "$headers/$module" ]; then
            mapfile -t -O "${#names[@]}" names < <(find "$headers/$module" -maxdepth 1 -type f \
                -name 'Q*' ! -name '*.h' -printf '%f\n')
        fi
    done
    local IFS='|'
    echo "<(${names[*]})>"
}

refuse 'reach another folder through "../"; include by name, as the layer'"'"'s include path allows' \
    '["<][^">]*\.\./' "${sources[@]}"
mapfile -t qt_core_only < <(in_folders core soundclient)
refuse 'are of Qt Gui, Qt Widgets or Qt Multimedia, in a folder on Qt Core alone' \
    "$(module_pattern QtGui QtWidgets QtMultimedia)" "${qt_core_only[@]}"
mapfile -t not_sound < <(not_in_folders sound bench)
refuse 'are of Qt Multimedia, which is the sound process'"'"'s alone (sound/)' \
    "$(module_pattern QtMultimedia)" "${not_sound[@]}"
exit "$failed"
