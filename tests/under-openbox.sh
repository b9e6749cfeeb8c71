#!/usr/bin/env bash
# Runs a test command on a virtual X display (1920x1080, or XVFB_SCREEN as WxHxDEPTH)
# managed by openbox, once at each desktop scale in DESKTOP_SCALES (QT_SCALE_FACTOR;
# default: 1 only). Exit status 77, which ctest counts as skipped, when the tools for
# that are not installed.
#
#   under-openbox.sh COMMAND [ARGUMENTS...]
set -u

for tool in xvfb-run Xvfb openbox xprop xwininfo xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: '$tool' is not installed; scripts/install-deps.sh installs it"
        exit 77
    fi
done

if [ -z "${UNDER_OPENBOX:-}" ]; then
    # -a picks a free display number, so that parallel runs do not collide.
    UNDER_OPENBOX=1 exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1920x1080x24} -nolisten tcp" "$0" "$@"
fi

openbox --sm-disable &
wm=$!
trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null' EXIT
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

status=0
for scale in ${DESKTOP_SCALES:-1}; do
    echo "--- desktop scale $scale"
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$@" || status=$?
done
exit $status
