#!/usr/bin/env bash
# The X server dies while the gong sounds: the program ends as Qt ends it, without a
# crash (no death by a signal), and its sound process ends with it.
#
#   x_dies.sh HARNESS
#
# A virtual display of its own (it is killed here), a private PulseAudio server with a
# null sink, and the program checking the gong every 2 s.
set -uo pipefail
harness=$1
for tool in Xvfb pulseaudio; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

kill_signal=KILL
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

XDG_RUNTIME_DIR=$work HOME=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --load="module-null-sink sink_name=hall" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/native" 2>/dev/null &
pids+=($!)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
pids+=($xvfb)
for _ in $(seq 200); do
    [ -S "$work/native" ] && [ -s "$work/display" ] && break
    sleep 0.05
done
[ -S "$work/native" ] || { echo "FAIL: no sound server"; exit 1; }
[ -s "$work/display" ] || { echo "FAIL: no X server"; exit 1; }

DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb PULSE_SERVER=unix:$work/native \
    XDG_RUNTIME_DIR=$work "$harness" gongs >"$work/out" 2>"$work/err" &
program=$!
pids+=($program)
# Generous: a loaded machine starts a program slowly.
for _ in $(seq 600); do grep -q '^flowing' "$work/out" && break; sleep 0.05; done
grep -q '^flowing' "$work/out" || { echo "FAIL: no gong sounded"; cat "$work/err"; exit 1; }
sound=$(grep '^sound' "$work/out" | tail -n1 | cut -d' ' -f2)

kill -9 "$xvfb"
status=0
# The program notices at its next X request; give a loaded machine time.
for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program" 2>/dev/null; then
    echo "FAIL: the program went on without its X server"
    exit 1
fi
wait "$program"
status=$?
echo "the program ended with status $status"
if [ "$status" -gt 128 ]; then
    echo "FAIL: the program died by signal $((status - 128))"
    tail -n 20 "$work/err"
    exit 1
fi
# Ended, even if an orphan's new parent has not reaped it yet.
alive() { [ -e "/proc/$1" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]; }
for _ in $(seq 100); do alive "$sound" || break; sleep 0.05; done
if alive "$sound"; then
    echo "FAIL: the sound process $sound was left behind"
    exit 1
fi
echo "PASS: the program ended without a crash, and its sound process with it"
