#!/usr/bin/env bash
# Runs a test command on a virtual X display (1920x1080, or XVFB_SCREEN as WxHxDEPTH)
# managed by openbox, once at each desktop scale in DESKTOP_SCALES (QT_SCALE_FACTOR;
# default: 1 only). Exit status 77, which ctest counts as skipped, when the tools for
# that are not installed.
#
#   under-openbox.sh COMMAND [ARGUMENTS...]
#
# The X server takes the first free display number itself (-displayfd), so that runs
# side by side, of this suite or another, never share one.
set -u

for tool in Xvfb openbox xprop xwininfo xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: '$tool' is not installed; scripts/install-deps.sh installs it"
        exit 77
    fi
done

work=$(mktemp -d)
server=
wm=
cleanup() {
    [ -z "$wm" ] || kill "$wm" 2>/dev/null
    [ -z "$server" ] || kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
# The server writes its display number once it accepts clients; a server that could not
# start closes the pipe without one.
read -r number <"$work/display" || number=
if [ -z "$number" ]; then
    echo "FAIL: the X server did not start:"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=:$number UNDER_OPENBOX=1

openbox --sm-disable 2>"$work/openbox.log" &
wm=$!
# The window manager is ready once it has announced itself on the root window.
deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        echo "FAIL: openbox did not start:"
        cat "$work/openbox.log"
        exit 1
    fi
    sleep 0.1
done

status=0
for scale in ${DESKTOP_SCALES:-1}; do
    echo "--- desktop scale $scale"
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$@" || status=$?
done
exit $status
