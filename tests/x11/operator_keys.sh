#!/usr/bin/env bash
# The operator's keys and the board's corner under a real X server and window manager,
# sent with xdotool to the window that has the keyboard. Run on the virtual display that
# under-openbox.sh makes:
#
#   under-openbox.sh bash operator_keys.sh HARNESS keys
#       after a bout start, the board active: F8 takes the bout start back and Shift+F8
#       does it again, Ctrl+Up adds a second to the stopped clock, PageDown starts the
#       clock and PageDown again stops it, Escape leaves the board where it is, F12 hides it
#   XVFB_SCREEN=3200x1900x24 under-openbox.sh bash operator_keys.sh HARNESS corner
#       the board expanded and drawn scaled with margins: a click at the screen's (1, 1),
#       in the margin above the corner button, hides it
#   under-openbox.sh bash operator_keys.sh HARNESS runs
#       ten runs of 0.6 s, F5 then F6, take 6 s off the clock; prints the clock after them
#   under-openbox.sh bash operator_keys.sh HARNESS wheel
#       a wheel notch up over the console's stopped clock adds a second, one down takes it
#   under-openbox.sh bash operator_keys.sh HARNESS continue
#       a bout continued in extra time 1 at 01:07 shows that time on both clocks, and
#       begin mode is selected again
set -euo pipefail
harness=$1
mode=$2

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

fail() {
    echo "FAIL: $*"
    echo "--- what the program said"
    cat "$work/out"
    echo "--- its errors"
    cat "$work/err"
    exit 1
}

# The latest value the program printed for a name.
latest() {
    grep "^$1 " "$work/out" | tail -n1 | cut -d' ' -f2- || true
}

# Waits (generously: the machine may be busy) until the latest value of a name is that.
expect() {
    local name=$1 want=$2
    for _ in $(seq 300); do
        [ "$(latest "$name")" = "$want" ] && return 0
        sleep 0.05
    done
    fail "$name is '$(latest "$name")', not '$want'"
}

watch=operator-watch
[ "$mode" = continue ] && watch=continue-watch
XDG_RUNTIME_DIR=$work "$harness" "$watch" >"$work/out" 2>"$work/err" &
pids+=($!)
for _ in $(seq 300); do grep -q '^ready' "$work/out" && break; sleep 0.05; done
grep -q '^ready' "$work/out" || fail "the board did not come to the front at the bout start"
expect number 012
if [ "$mode" = continue ]; then
    expect round 2
    expect time 01:07
    expect boardtime 01:07
    # Used once: the next bout begins.
    expect begin 1
    echo "PASS: the bout continued in extra time 1 shows 01:07 on both clocks, begin mode again"
    exit 0
fi
expect time 02:00

case $mode in
keys)
    xdotool key F8
    expect number 000
    expect status "Отменено: начало поединка Б 012"
    xdotool key shift+F8
    expect number 012
    expect status "Повторено: начало поединка Б 012"

    xdotool key ctrl+Up
    expect time 02:01
    expect status "Время поправлено: 02:00 → 02:01"

    xdotool key Page_Down
    expect running 1
    xdotool key Page_Down
    expect running 0

    # A presenter's Escape on the active board: the board stays. Keys are taken in the
    # order sent, so once the Ctrl+Up sent after it has added its second, Escape has
    # been taken too.
    expect active board
    stopped=$(latest time)
    seconds=$((10#${stopped%:*} * 60 + 10#${stopped#*:} + 1))
    xdotool key Escape ctrl+Up
    expect time "$(printf '%02d:%02d' $((seconds / 60)) $((seconds % 60)))"
    [ "$(latest board)" = 1 ] || fail "Escape hid the board"
    xdotool key F12
    expect board 0
    echo "PASS: F8, Shift+F8, Ctrl+Up, PageDown twice, Escape and F12 did what they should"
    ;;
corner)
    xdotool key F11
    expect scaled 1
    xdotool mousemove 1 1 click 1
    expect board 0
    echo "PASS: a click at the screen's corner hid the scaled board"
    ;;
runs)
    # Each run is as long as the sleep between the keys, give or take the keys' delivery,
    # which a run of the old clock (a fresh second at every start) would never tick in.
    for _ in $(seq 10); do
        # The run itself: real time is what is measured. Both keys take the same way in.
        xdotool key F5
        sleep 0.6
        xdotool key F6
        expect running 0
    done
    echo "clock after ten runs of 0.6 s: $(latest time)"
    case $(latest time) in
    01:53 | 01:54 | 01:55) ;;
    *) fail "ten runs of 0.6 s left $(latest time), not about 01:54" ;;
    esac
    [ "$(latest boardtime)" = "$(latest time)" ] || fail "the board shows $(latest boardtime)"
    echo "PASS: ten runs of 0.6 s left $(latest time) of 02:00"
    ;;
wheel)
    # The board in front would take the wheel: hidden, the console's clock is uncovered.
    xdotool key F12
    expect board 0
    read -r x y <<<"$(latest clockat)"
    xdotool mousemove "$x" "$y" click 4
    expect time 02:01
    expect status "Время поправлено: 02:00 → 02:01"
    xdotool click 5
    expect time 02:00
    echo "PASS: a wheel notch over the clock added a second, one down took it away"
    ;;
*)
    echo "usage: operator_keys.sh HARNESS keys|corner|runs|wheel|continue"
    exit 2
    ;;
esac
