#!/usr/bin/env bash
# A function key held down under a real X server and window manager acts once.
# Run on the virtual display that under-openbox.sh makes:
#
#   under-openbox.sh bash held_key.sh HARNESS
#
# Xvfb with openbox, X's own auto-repeat (660 ms delay, 25 a second), F7 held with
# xdotool while the main time runs until the program has seen it repeat: the round
# number moves from 1 to 2, not on. Every wait is for something the program says or the
# window manager shows, with a deadline far beyond what a loaded machine needs.
set -euo pipefail
harness=$1
if ! command -v xset >/dev/null; then
    echo "SKIP: xset is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

# wait_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after
# SECONDS, or at once when the program has ended.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        kill -0 "${pids[0]}" 2>/dev/null || return 1
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
presses() { grep -c '^F7 press' "$work/out" || true; }

xset r on
xset r rate 660 25

XDG_RUNTIME_DIR=$work "$harness" round-watch >"$work/out" 2>"$work/err" &
pids+=($!)
wait_until 20 grep -q '^ready' "$work/out" || { echo "FAIL: the program did not start"; cat "$work/err"; exit 1; }
# The keys go to the window that has the keyboard: one of the program's, once the window
# manager has made it the active window (the console, or the board the bout start shows).
active() { [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "${pids[0]}" ]; }
wait_until 20 active || { echo "FAIL: no window of the program became the active window"; exit 1; }

xdotool keydown F7
# Held until the program has seen the key repeat a few times (X repeats after 660 ms).
repeated() { [ "$(presses)" -ge 5 ]; }
wait_until 10 repeated || true
xdotool keyup F7
# Let go: the program's last word on F7 is its release.
released() { [ "$(grep '^F7 ' "$work/out" | tail -n1 | cut -d' ' -f2)" = "release," ]; }
wait_until 10 released || { echo "FAIL: the program did not see F7 let go"; exit 1; }

presses=$(presses)
round=$(grep '^F7 release' "$work/out" | tail -n1 | sed 's/.*round //')
echo "F7 presses delivered: $presses; round number: $round"
if [ "$presses" -lt 2 ]; then
    echo "FAIL: the key did not repeat, so this run shows nothing"
    exit 1
fi
if [ "$round" != 2 ]; then
    echo "FAIL: a held F7 moved the round number to $round"
    exit 1
fi
echo "PASS: a held F7 stopped the clock once"
