#!/usr/bin/env bash
# Builds the benchmarks (release, no tests) in build-bench/ and runs them, then prints
# every figure in one table. Output of each benchmark: build-bench/bench-logs/.
#
#   bash scripts/bench.sh [--long] [repaint] [startup] [round] [stalls] [gong] [soundmemory]
#
# Without names it runs them all. --long runs a real 180 s round instead of 30 s, and
# 300 gongs instead of 30 for the sound process's memory.
set -euo pipefail
cd "$(dirname "$0")/.."

long=0
only=()
for arg in "$@"; do
    case "$arg" in
        --long) long=1 ;;
        repaint | startup | round | stalls | gong | soundmemory) only+=("$arg") ;;
        *) echo "usage: bash scripts/bench.sh [--long] [repaint] [startup] [round] [stalls] [gong] [soundmemory]" >&2; exit 2 ;;
    esac
done
[ ${#only[@]} -gt 0 ] || only=(repaint startup round stalls gong soundmemory)
wants() { [[ " ${only[*]} " == *" $1 "* ]]; }

bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCOREBOARD_BENCH=ON \
    -DSCOREBOARD_TESTS=OFF -DSCOREBOARD_WERROR=ON >/dev/null
cmake --build build-bench -j "$(nproc)"

bin=$PWD/build-bench/bench
logs=$PWD/build-bench/bench-logs
mkdir -p "$logs"
summary=$logs/summary.md
: >"$summary"
# Qt warns without a runtime directory, which a headless machine may not have.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# The runtime directory goes with this script, however it ends.
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

failed=()
# run NAME COMMAND...: shows what the benchmark prints and keeps its table rows.
run() {
    local name=$1
    shift
    echo "== $name"
    if "$@" 2>"$logs/$name.err" | tee "$logs/$name.out"; then :; else
        failed+=("$name")
        echo "   failed, see $logs/$name.err"
    fi
    grep '^|' "$logs/$name.out" >>"$summary" || true
}
# Under a virtual X display, where the windows are real X windows.
onXvfb() {
    xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb "$@"
}

if wants repaint; then
    run repaint-offscreen env QT_QPA_PLATFORM=offscreen "$bin/bench_repaint"
    run repaint-xvfb onXvfb "$bin/bench_repaint"
fi
if wants startup; then
    run startup-offscreen env QT_QPA_PLATFORM=offscreen "$bin/bench_startup"
    run startup-xvfb onXvfb "$bin/bench_startup"
fi
if wants round; then
    seconds=30
    [ "$long" -eq 0 ] || seconds=180
    run "round-$seconds" env QT_QPA_PLATFORM=offscreen "$bin/bench_round" --seconds "$seconds"
fi
if wants stalls; then
    # A thread stalled past whole seconds: a 60 s round must still last 60 s.
    run round-60-stall-5000x1 env QT_QPA_PLATFORM=offscreen "$bin/bench_round" --seconds 60 --stall 5000x1
    run round-60-stall-500x10 env QT_QPA_PLATFORM=offscreen "$bin/bench_round" --seconds 60 --stall 500x10
fi
if wants gong; then
    # Each starts the tests' private PulseAudio server (testsupport/soundserver.h), whose
    # only output is a null sink that takes the sound at the pace of a real device; its
    # monitor is what the hall would hear.
    run gong-null-sink env QT_QPA_PLATFORM=offscreen "$bin/bench_gong"
    # The tick that sounds the gong, the server healthy and then hung (SIGSTOP).
    run gong-tick env QT_QPA_PLATFORM=offscreen "$bin/bench_gongtick"
fi
if wants soundmemory; then
    # Its own private server (testsupport/soundserver.h), the output stopped between gongs.
    gongs=30
    [ "$long" -eq 0 ] || gongs=300
    run "soundmemory-$gongs" "$bin/bench_soundmemory" --gongs "$gongs"
fi

echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo
echo "| Figure | Median | p99 | Reference (median / p99) | Ratio | Goal | Met |"
echo "|---|---|---|---|---|---|---|"
cat "$summary"
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
