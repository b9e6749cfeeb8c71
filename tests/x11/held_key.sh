#!/usr/bin/env bash
# A function key held down under a real X server and window manager acts once.
# Run on the virtual display that under-openbox.sh makes:
#
#   under-openbox.sh bash held_key.sh HARNESS
#
# Xvfb with openbox, X's own auto-repeat (660 ms delay, 25 a second), F7 held for 1 s
# with xdotool while the main time runs: the round number moves from 1 to 2, not on.
set -euo pipefail
harness=$1
if ! command -v xset >/dev/null; then
    echo "SKIP: xset is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

xset r on
xset r rate 660 25

XDG_RUNTIME_DIR=$work "$harness" round-watch >"$work/out" 2>"$work/err" &
pids+=($!)
for _ in $(seq 200); do grep -q '^ready' "$work/out" && break; sleep 0.05; done
grep -q '^ready' "$work/out" || { echo "FAIL: the program did not start"; cat "$work/err"; exit 1; }
sleep 0.5
xdotool keydown F7
sleep 1
xdotool keyup F7
sleep 0.5

presses=$(grep -c '^F7 press' "$work/out" || true)
round=$(grep '^round' "$work/out" | tail -n1 | cut -d' ' -f2)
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
