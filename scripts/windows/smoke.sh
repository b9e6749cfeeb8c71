#!/usr/bin/env bash
# A smoke run of the Windows installer, as an operator would meet it: installed silently
# into a fresh Wine prefix, started from where it was installed on a 1920x1080 display
# with a window manager, a bout started, a one-minute round run to its end. A private
# sound server with a null sink stands in for the hall's speakers: the gong must reach it
# at 00:00. Screenshots of both windows are written to docs/.
#
#   smoke.sh INSTALLER.exe
set -euo pipefail
installer=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${UNDER_OPENBOX:-}" ]; then
    exec bash "$root/tests/under-openbox.sh" bash "$0" "$@"
fi

wine=/usr/lib/wine/wine64
tmp=$(mktemp -d)
server=
cleanup() {
    WINEPREFIX=$tmp/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
say() { printf -- '-- %s\n' "$*"; }
fail() { echo "SMOKE FAILED: $*" >&2; exit 1; }

# A home of its own, so that Wine's desktop and documents folders stay out of the real one.
export HOME=$tmp/home WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$HOME"

# The speakers: PulseAudio with a null sink on a socket of its own.
mkdir -p "$tmp/pulse"
XDG_RUNTIME_DIR=$tmp/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=hall" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse/native" \
    >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -S "$tmp/pulse/native" ] && break; sleep 0.1; done
[ -S "$tmp/pulse/native" ] || fail "no sound server"
export PULSE_SERVER=unix:$tmp/pulse/native

say "fresh Wine prefix"
"$wine" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w

say "installing $(basename "$installer") silently (/S)"
started=$SECONDS
"$wine" "$installer" /S
/usr/lib/wine/wineserver -w
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -1)
profile=$WINEPREFIX/drive_c/users/$user
dir=$profile/AppData/Local/Programs/karate-scoreboard
[ -f "$dir/karate-scoreboard.exe" ] || fail "the program is not in %LOCALAPPDATA%\\Programs\\karate-scoreboard"
for f in gong.mp3 karate-scoreboard-sound.dll Qt6Core.dll platforms/qwindows.dll Uninstall.exe; do
    [ -f "$dir/$f" ] || fail "$f was not installed"
done
menu=$(find "$profile" -path '*Start Menu/Programs/*' -iname 'Karate scoreboard.lnk' | head -1)
[ -n "$menu" ] || fail "no Start-menu entry"
desktop=$(find "$profile" "$HOME" -iname 'Karate scoreboard.lnk' -path '*esktop*' | head -1)
[ -n "$desktop" ] || fail "no desktop shortcut"
echo "installed in $((SECONDS - started)) s into ${dir#$WINEPREFIX/drive_c/}: $(du -sh "$dir" | cut -f1)"
echo "Start menu: ${menu#$profile/}; desktop: $(basename "$desktop")"

say "starting the installed program"
cd "$profile"
"$wine" "$dir/karate-scoreboard.exe" >"$tmp/program.log" 2>&1 &
program=$!
console=$(timeout 60 xdotool search --sync --onlyvisible --name '^Управление$' | head -1) ||
    fail "the console did not open"
# The board has no title: it is the program's other window.
board=
for _ in $(seq 100); do
    board=$(xdotool search --onlyvisible --classname karate-scoreboard.exe | grep -vx "$console" | head -1) || true
    [ -n "$board" ] && break
    sleep 0.3
done
[ -n "$board" ] || fail "the board did not open"
sleep 2
shot() { import -window root "$root/docs/$1"; echo "screenshot docs/$1"; }

# The console in front, where the operator works.
xdotool windowactivate --sync "$console"
sleep 1
shot windows-console-start.png

# Positions inside the console's client area, from its stored layout: the main time's
# field and the bout start button in the right-hand column.
eval "$(xdotool getwindowgeometry --shell "$console")"
column=$((WIDTH - 384))
click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# A one-minute main time.
click $((column + 131)) 489
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 1
click $((column + 192)) 640
sleep 2
shot windows-board-start.png
xdotool windowactivate --sync "$console"
sleep 1
shot windows-console-bout.png

say "a one-minute round to its end"
parec --server="$PULSE_SERVER" --device=hall.monitor --format=s16le --rate=44100 --channels=1 \
    --latency-msec=20 --raw >"$tmp/hall.raw" &
recorder=$!
sleep 1
begun=$(date +%s.%N)
xdotool key F5
sleep 55
shot windows-board-last-seconds.png
sleep 9
kill "$recorder"
wait "$recorder" 2>/dev/null || true
shot windows-board-round-end.png

# The recording began a second before F5; the gong's first sound in it, against the
# round's 60 s.
python3 - "$tmp/hall.raw" <<'EOF' || fail "the gong did not reach the speakers at 00:00"
import struct, sys
data = open(sys.argv[1], 'rb').read()
samples = struct.unpack('<%dh' % (len(data) // 2), data)
first = next((i for i, s in enumerate(samples) if abs(s) > 300), None)
if first is None:
    print("no sound reached the null sink")
    sys.exit(1)
at = first / 44100 - 1.0
print("the gong reached the null sink %.2f s after F5 (00:00 is at 60 s)" % at)
sys.exit(0 if 59.0 <= at <= 61.5 else 1)
EOF

say "closing"
xdotool windowclose "$console" 2>/dev/null || xdotool key --window "$console" alt+F4
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
kill -0 "$program" 2>/dev/null && fail "the program did not end when its console was closed"
echo "smoke run passed"
