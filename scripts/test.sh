#!/usr/bin/env bash
# Installs what is missing, checks the sources' format and includes, then builds with
# warnings as errors and runs every test headless: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   bash scripts/test.sh               the checks, then both builds' suites
#   bash scripts/test.sh --stress N    the checks, then the normal build's suite N times
#                                      while two busy loops hold the cores; each run's
#                                      result is printed, its output kept in
#                                      build-test/stress-logs/
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: bash scripts/test.sh [--stress RUNS]" >&2; exit 2; }
stress=0
case $# in
    0) ;;
    2) [ "$1" = --stress ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || usage; stress=$2 ;;
    *) usage ;;
esac

# Each phase's time, for the log: where the command's minutes go. Printed for a phase
# that fails too, whose status is then the script's.
phase() {
    local name=$1 started=$SECONDS status=0; shift
    "$@" || status=$?
    echo "-- $name: $((SECONDS - started)) s (load $(cut -d' ' -f1 /proc/loadavg))"
    return "$status"
}
quiet() { "$@" >/dev/null; }

phase "packages" bash scripts/install-deps.sh
phase "format and include checks" bash -c 'bash scripts/check-format.sh && bash scripts/check-includes.sh'

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

jobs=$(nproc)
# The Qt headers precompiled, each library compiled as a few joined sources (a unity
# build), LLVM's linker (from install-deps.sh) and debug information of lines only (-g1:
# a sanitizer's report and a backtrace still name file and line; a debugger sees no
# variables): the same programs, built in less time.
build() {
    local dir=$1; shift
    phase "$dir: configure" quiet cmake -S . -B "$dir" -G Ninja -DSCOREBOARD_WERROR=ON \
        -DSCOREBOARD_PCH=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG=-g1 "$@"
    phase "$dir: build" cmake --build "$dir" -j "$jobs"
}
run() {
    build "$@"
    # Twice as many tests as cores: most of them wait on real clocks (gongs, a sound
    # server, a window manager), not on a core.
    phase "$1: tests" ctest --test-dir "$1" --output-on-failure -j "$((2 * jobs))"
}

if [ "$stress" -eq 0 ]; then
    run build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    run build-asan -DCMAKE_BUILD_TYPE=Debug -DSCOREBOARD_SANITIZE=ON
    exit 0
fi

build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
logs=$PWD/build-test/stress-logs
rm -rf "$logs" && mkdir -p "$logs"
# Two busy loops hold the cores, as two other builds would. They go with this script,
# however it ends: the trap ends them, and each ends by itself once the script is gone.
loops=()
stop_loops() {
    for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in 1 2; do
    bash -c 'while kill -0 "$1" 2>/dev/null; do :; done' busy-loop $$ &
    loops+=($!)
done
echo "Two busy loops (${loops[*]}) on $(nproc) cores; the suite $stress times"

passed=0
for ((i = 1; i <= stress; i++)); do
    log=$logs/run-$i.log
    started=$SECONDS
    if ctest --test-dir build-test --output-on-failure -j "$jobs" >"$log" 2>&1; then
        passed=$((passed + 1))
        echo "run $i of $stress: passed ($((SECONDS - started)) s, load $(cut -d' ' -f1 /proc/loadavg))"
    else
        failed=$(sed -n '/tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log" | xargs)
        echo "run $i of $stress: FAILED: ${failed:-see the log} ($((SECONDS - started)) s), $log"
    fi
done
echo "$passed of $stress runs passed under load"
[ "$passed" -eq "$stress" ]
