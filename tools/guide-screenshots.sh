#!/usr/bin/env bash
# The pictures of the operator's guide that need the real program on a real X display:
# the help window (F1) beside the console, and the console whose status line holds the
# long note of a gong that is nowhere to be found, drawn narrower to show whole.
#
#   tools/guide-screenshots.sh BUILD_DIR     writes docs/help-f1.png, docs/console-no-gong.png
#
# Runs itself under tests/under-openbox.sh (Xvfb 1920x1080 with openbox), in a mount
# namespace of its own (unshare), where the program lies installed under /usr/local and
# is started from /home/operator: the folders the note names are those of an operator's
# machine, not a temporary folder's. Nothing outside the namespace is touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
if [ -z "${UNDER_OPENBOX:-}" ]; then
    exec bash "$root/tests/under-openbox.sh" bash "$0" "$@"
fi
if [ -z "${GUIDE_NAMESPACE:-}" ]; then
    exec env GUIDE_NAMESPACE=1 unshare --mount --map-root-user --propagation private \
        bash "$0" "$@"
fi

tmp=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# The program as installed, but without a gong anywhere it looks: the program in
# /usr/local/bin, its sound module in /usr/local/lib/karate-scoreboard, started from the
# operator's home folder.
mount -t tmpfs tmpfs /usr/local
mount -t tmpfs tmpfs /home
mkdir -p /usr/local/bin /usr/local/lib/karate-scoreboard /home/operator
cp "$build/karate-scoreboard" /usr/local/bin/
cp "$build/lib/karate-scoreboard/"* /usr/local/lib/karate-scoreboard/
cd /home/operator
HOME=/home/operator XDG_RUNTIME_DIR=$tmp /usr/local/bin/karate-scoreboard >/dev/null 2>&1 &
pid=$!
console=$(timeout 30 xdotool search --sync --onlyvisible --name '^Управление$' | head -1)
xdotool windowactivate --sync "$console"
sleep 1

# The part of the screen that the windows named by the patterns cover, frames included.
crop() {
    local out=$1 box="" pattern id
    shift
    for pattern in "$@"; do
        id=$(xdotool search --onlyvisible --name "$pattern" | head -1)
        # The frame openbox put around the window: its title bar and border.
        box+="$(xwininfo -id "$(xwininfo -id "$id" -children | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')" |
            awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2}
                 /Height:/ {h=$2} END {print x, y, x + w, y + h}')"$'\n'
    done
    read -r x0 y0 x1 y1 < <(awk 'NF {if (NR == 1 || $1 < a) a = $1; if (NR == 1 || $2 < b) b = $2;
        if ($3 > c) c = $3; if ($4 > d) d = $4} END {print a, b, c, d}' <<<"$box")
    import -window root "$tmp/screen.png"
    convert "$tmp/screen.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$out"
    echo "$out"
}

xdotool key F9
sleep 3
crop "$root/docs/console-no-gong.png" '^Управление$'

xdotool key F1
sleep 2
crop "$root/docs/help-f1.png" '^Управление$' '^Справка$'
