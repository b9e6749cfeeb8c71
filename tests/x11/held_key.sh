#!/usr/bin/env bash
# The stop key under a real X server and window manager, which auto-repeats a key held
# down. Run on the virtual display that under-openbox.sh makes:
#
#   under-openbox.sh bash held_key.sh HARNESS
#
# Xvfb with openbox, X's own auto-repeat (660 ms delay, 25 a second), the main time
# running. F7 once only asks in the status line, and the round stays; F7 twice ends the
# round; F7 held down, until the program has seen it repeat for well over a second, ends
# the next round once, not several. Every wait is for something the program says or the
# window manager shows, with a deadline far beyond what a loaded machine needs; the one
# sleep is the time a single press is given to turn into a stop, and must not.
set -euo pipefail
harness=$1
if ! command -v xset >/dev/null; then
    echo "SKIP: xset is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

fail() {
    echo "FAIL: $*"
    echo "--- what the program said"
    cat "$work/out"
    exit 1
}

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
round() { grep '^round ' "$work/out" | tail -n1 | cut -d' ' -f2; }
asked() { [ "$(grep -c '^status Ещё раз F7' "$work/out" || true)" -ge "$1" ]; }
round_is() { [ "$(round)" = "$1" ]; }

xset r on
xset r rate 660 25

XDG_RUNTIME_DIR=$work "$harness" round-watch >"$work/out" 2>"$work/err" &
pids+=($!)
wait_until 20 grep -q '^ready' "$work/out" || { echo "FAIL: the program did not start"; cat "$work/err"; exit 1; }
# The keys go to the window that has the keyboard: one of the program's, once the window
# manager has made it the active window (the console, or the board the bout start shows).
active() { [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "${pids[0]}" ]; }
wait_until 20 active || { echo "FAIL: no window of the program became the active window"; exit 1; }

# Once: the program asks, and the round goes on past the time a second press had.
xdotool key F7
wait_until 10 asked 1 || fail "a single F7 did not ask"
sleep 2.5
[ "$(round)" = 1 ] || fail "a single F7 moved the round number to $(round)"
echo "PASS: a single F7 asked and ended no round"

# Twice, as fast as a person presses: the round ends. (Closer than 20 ms, a press after a
# release is X's auto-repeat.)
xdotool key --delay 120 F7 F7
wait_until 10 round_is 2 || fail "F7 twice did not end the round"
echo "PASS: F7 twice ended the round"

# Held: it asks, then ends the next round once, however long it is held.
before=$(presses)
xdotool keydown F7
# Held until the program has seen the key repeat for about a second and a half.
repeated() { [ "$(($(presses) - before))" -ge 25 ]; }
wait_until 10 repeated || true
xdotool keyup F7
# Let go: the program's last word on F7 is its release.
released() { [ "$(grep '^F7 ' "$work/out" | tail -n1 | cut -d' ' -f2)" = "release," ]; }
wait_until 10 released || fail "the program did not see F7 let go"

held=$(($(presses) - before))
echo "F7 presses delivered while held: $held; round number: $(round)"
if [ "$held" -lt 2 ]; then
    fail "the key did not repeat, so this run shows nothing"
fi
[ "$(round)" = 3 ] || fail "a held F7 moved the round number to $(round), not 3"
echo "PASS: a held F7 ended one round, once"
