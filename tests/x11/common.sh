# What the X tests share, sourced by each: a folder of the test's own ($work) and the
# processes it starts ($pids), both gone however the test ends. A test whose processes
# may not heed SIGTERM sets kill_signal=KILL before sourcing this.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -s "${kill_signal:-TERM}" "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
