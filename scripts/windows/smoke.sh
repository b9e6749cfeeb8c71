#!/usr/bin/env bash
# A smoke run of the Windows installer, as an operator would meet it, in a fresh Wine
# prefix on a 1920x1080 display with a window manager: the installer's pages in Russian on
# a Russian Windows and in English elsewhere; installed silently, with the Start-menu entry
# and the desktop shortcut named "Табло каратэ"; started from that Start-menu entry, the
# gong checked with F9, a bout started, and a one-minute kumite round run to its gong at
# 00:00; closed; uninstalled, leaving no file, folder or registry key of its behind. A
# private sound server with a null sink stands in for the hall's speakers: the gong must
# reach it. Screenshots of the installer and of both windows are written to docs/.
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
# The sound server, the program and a recorder, while they run; they go with this script
# and so does its temporary folder, however it ends.
server=
program=
recorder=
cleanup() {
    [ -f "$tmp/program.log" ] && cp "$tmp/program.log" "${TMPDIR:-/tmp}/karate-scoreboard-smoke-program.log"
    WINEPREFIX=$tmp/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    for pid in $recorder $program $server; do kill "$pid" 2>/dev/null || true; done
    for pid in $recorder $program $server; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
say() { printf -- '-- %s\n' "$*"; }
fail() {
    echo "SMOKE FAILED: $*" >&2
    # What the screen showed then, for the one who reads the failure.
    import -window root "${TMPDIR:-/tmp}/karate-scoreboard-smoke-failed.png" 2>/dev/null &&
        echo "the screen then: ${TMPDIR:-/tmp}/karate-scoreboard-smoke-failed.png" >&2
    exit 1
}

# A home of its own, so that Wine's desktop and documents folders stay out of the real one.
# No menu entries of the host's own for the Windows shortcuts (winemenubuilder): Windows
# makes none, and they would outlive the uninstaller.
export HOME=$tmp/home WINEPREFIX=$tmp/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the Windows desktop to the home's Desktop folder where there is one.
mkdir -p "$HOME/Desktop"
# A Russian Windows: Wine takes its language from the locale, made here for this run only.
mkdir -p "$tmp/locale"
localedef -i ru_RU -f UTF-8 "$tmp/locale/ru_RU.UTF-8" 2>/dev/null ||
    fail "no ru_RU.UTF-8 locale could be made (scripts/install-deps.sh windows installs 'locales')"
russian() { LOCPATH=$tmp/locale LC_ALL=ru_RU.UTF-8 "$@"; }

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
# A crash's backtrace goes to the program's log, not to a dialog that waits for a click.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Windows' own places for a user's programs, which a Windows in use has and which an
# uninstaller leaves; a fresh prefix lacks them.
"$wine" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null 2>&1
/usr/lib/wine/wineserver -w
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -1)
profile=$WINEPREFIX/drive_c/users/$user
mkdir -p "$profile/AppData/Local/Programs"

shot() { import -window root "$root/docs/$1"; echo "screenshot docs/$1"; }
# Only the part of the screen that window $2 covers, with the frame openbox put around it.
shot_window() {
    local frame
    frame=$(xwininfo -id "$2" -children | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    import -window root "$tmp/screen.png"
    convert "$tmp/screen.png" -crop "$(xwininfo -id "$frame" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2}
             /Height:/ {h=$2} END {printf "%dx%d+%d+%d", w, h, x, y}')" +repage "$root/docs/$1"
    echo "screenshot docs/$1"
}

# The installer's first page, shown and left: its caption, which the pattern $1 matches,
# is in the language of the Windows it runs on.
installer_speaks() {
    local caption=$1
    shift
    "$@" "$wine" "$installer" &
    page=$(timeout 60 xdotool search --sync --onlyvisible --name "^$caption\$" | head -1) ||
        fail "the installer's caption does not read \"$caption\""
    echo "the installer's caption: $(xdotool getwindowname "$page")"
}
say "the installer's language"
installer_speaks "Установка «Табло каратэ»" russian
sleep 2
shot_window windows-installer-ru.png "$page"
/usr/lib/wine/wineserver -k || true
/usr/lib/wine/wineserver -w
installer_speaks "Karate scoreboard .Табло каратэ. Setup" env
/usr/lib/wine/wineserver -k || true
/usr/lib/wine/wineserver -w

# What the prefix holds before the program comes, for what the uninstaller must leave.
# Wine's own system folder, its own settings (its sound driver notes the devices it
# opened) and the temporary files are not the installer's.
contents() {
    (cd "$WINEPREFIX/drive_c" && find . \( -path ./windows -o -path '*/Temp' \) -prune -o -print | sort)
    grep '^\[' "$WINEPREFIX/user.reg" | grep -v '^\[Software\\\\Wine\\\\' | sed 's/\] [0-9]*$/]/' | sort
}
contents >"$tmp/before"

say "installing $(basename "$installer") silently (/S) on a Russian Windows"
started=$SECONDS
russian "$wine" "$installer" /S || fail "the installer ended with status $?"
/usr/lib/wine/wineserver -w
dir=$profile/AppData/Local/Programs/karate-scoreboard
[ -f "$dir/karate-scoreboard.exe" ] || fail "the program is not in %LOCALAPPDATA%\\Programs\\karate-scoreboard"
# Qt's Russian texts (the edits' menus, the standard buttons) come from translations\.
for f in gong.mp3 warning.mp3 countdown.mp3 karate-scoreboard-sound.exe Qt6Core.dll platforms/qwindows.dll \
    translations/qtbase_ru.qm Uninstall.exe; do
    [ -f "$dir/$f" ] || fail "$f was not installed"
done
menu=$(find "$profile" -path '*Start Menu/Programs/Табло каратэ/Табло каратэ.lnk' -print -quit)
[ -n "$menu" ] || fail "no Start-menu entry \"Табло каратэ\" in a folder of that name"
[ -n "$(find "$(dirname "$menu")" -name 'Удалить.lnk')" ] || fail "no Start-menu entry \"Удалить\""
desktop=$(find "$HOME/Desktop" "$profile/Desktop" -name 'Табло каратэ.lnk' -print -quit 2>/dev/null || true)
[ -n "$desktop" ] || fail "no desktop shortcut \"Табло каратэ\""
echo "installed in $((SECONDS - started)) s into ${dir#$WINEPREFIX/drive_c/}: $(du -sh "$dir" | cut -f1)"
echo "Start menu: ${menu#$profile/}; desktop: $(basename "$desktop")"

say "starting the installed program from its Start-menu entry"
cd "$profile"
"$wine" start /wait /unix "$menu" >"$tmp/program.log" 2>&1 &
console=$(timeout 60 xdotool search --sync --onlyvisible --name '^Управление$' | head -1) ||
    fail "the console did not open"
# The program's own process, as Wine gives it to its windows.
program=$(xdotool getwindowpid "$console")
[ "$(readlink "/proc/$program/cwd")" = "$dir" ] ||
    fail "the Start-menu entry started the program in $(readlink "/proc/$program/cwd"), not in its folder"
sleep 2

# The console in front, where the operator works.
xdotool windowactivate --sync "$console"
sleep 1
shot windows-console-start.png

# Where the console's client area is on the screen, read from that picture: the position
# Wine reports for its window is off by about a title bar under openbox. The console's
# top panel is navy from its first row and column.
eval "$(xdotool getwindowgeometry --shell "$console")"
navy() { convert "$root/docs/windows-console-start.png" -crop "$1" +repage txt:- |
    awk -F'[,:]' '/#000080/ {print $'"$2"'; exit}'; }
top=$(navy "1x120+$((X + 10))+$((Y - 80))" 2)
[ -n "$top" ] || fail "the console's client area was not found in its picture"
top=$((Y - 80 + top))
left=$(navy "80x1+$((X - 40))+$((top + 5))" 1)
[ -n "$left" ] || fail "the console's client area was not found in its picture"
left=$((X - 40 + left))
# The right-hand column of the stored layout, 384 px wide.
column=$((left + WIDTH - 384))
click() { xdotool mousemove --sync "$1" "$2" mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.5; }

# The gong check (F9), as an operator makes it before the day starts: the gong is
# played as at a round's end, to the null sink, and the status line says whether it sounds.
# What reaches the speakers, recorded from the null sink's monitor into $1; $recorded is
# when its first bytes came.
record() {
    parec --server="$PULSE_SERVER" --device=hall.monitor --format=s16le --rate=44100 \
        --channels=1 --latency-msec=20 --raw >"$1" &
    recorder=$!
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.02; done
    recorded=$(date +%s.%N)
}
stop_recording() { kill "$recorder"; wait "$recorder" 2>/dev/null || true; recorder=; }
# Seconds from $2 (a date +%s.%N) to the first sound in recording $1; fails with none.
onset() {
    python3 - "$1" "$recorded" "$2" <<'EOF2'
import struct, sys
data = open(sys.argv[1], 'rb').read()
samples = struct.unpack('<%dh' % (len(data) // 2), data)
first = next((i for i, s in enumerate(samples) if abs(s) > 300), None)
if first is None:
    sys.exit(1)
print("%.2f" % (first / 44100 - (float(sys.argv[3]) - float(sys.argv[2]))))
EOF2
}

say "the gong check (F9)"
record "$tmp/hall.raw"
sleep 1
xdotool key F9
sleep 5
stop_recording
shot windows-console-gong-check.png
sound=0
if onset "$tmp/hall.raw" "$recorded" >/dev/null; then
    echo "the gong reached the null sink"
else
    echo "no sound reached the null sink"
    sound=1
fi

# A bout start, from the console's stored layout: the button at the foot of the
# right-hand column.
click $((column + 192)) $((top + 640))
sleep 2
# The bout start brings the board, which has no title, to the front.
board=$(xdotool getactivewindow)
[ "$board" != "$console" ] || fail "the board did not come to the front at the bout start"
shot windows-board-start.png

# A one-minute kumite round, the shortest there is, to its end: the clock started with F5,
# the last ten seconds in red, and the gong must reach the speakers at 00:00.
say "a one-minute kumite round"
# F12 hides the board, which covers the console.
xdotool windowactivate --sync "$board"
xdotool key F12
sleep 1
xdotool windowactivate --sync "$console"
sleep 1
click $((column + 18)) $((top + 451))   # КУМИТЭ
click $((column + 131)) $((top + 489))  # the main time
xdotool key ctrl+a && xdotool type --delay 100 1
click $((column + 192)) $((top + 640))  # Начать следующий поединок
sleep 2
shot windows-board-kumite-start.png
record "$tmp/round.raw"
sleep 1
pressed=$(date +%s.%N)
xdotool key F5
sleep 53
shot windows-board-last-seconds.png
sleep 10
stop_recording
at=$(onset "$tmp/round.raw" "$pressed") || fail "no gong reached the null sink in the round"
echo "the gong reached the null sink $at s after F5 started the one-minute round"
awk -v at="$at" 'BEGIN { exit !(at >= 59.0 && at <= 61.5) }' ||
    fail "the gong did not sound at 00:00 of the round"

if [ $sound = 1 ]; then
    # Wine 8's Media Foundation cannot open the gong by its file: URL; the status line
    # (docs/windows-console-gong-check.png) says what the program was told.
    echo "SMOKE: the gong did not reach the speakers; everything else passed" >&2
fi

say "closing"
# Alt+F4 on the console, through the window manager, as an operator closes it.
xdotool windowactivate --sync "$console"
xdotool key alt+F4
closed=$(date +%s%N)
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end when its console was closed"
echo "the program ended $((($(date +%s%N) - closed) / 1000000)) ms after Alt+F4"

say "uninstalling (/S)"
# Whatever the language now: the uninstaller finds the shortcuts by the installer's.
"$wine" "$dir/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
/usr/lib/wine/wineserver -w
contents >"$tmp/after"
left=$(comm -13 "$tmp/before" "$tmp/after")
[ -z "$left" ] || fail "the uninstaller left behind: $left"
echo "the uninstaller left nothing behind: no file, folder or registry key"
[ $sound = 0 ] || exit 2
echo "smoke run passed"
