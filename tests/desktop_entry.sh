#!/usr/bin/env bash
# The menu entry the .deb installs: desktop-file-validate finds no error and no warning
# in it (hints are shown, not counted), its Russian name is the program's own, and a
# search for the common spelling «карате» finds it.
#
#   desktop_entry.sh karate-scoreboard.desktop
set -uo pipefail
entry=$1
if ! command -v desktop-file-validate >/dev/null; then
    echo "SKIPPED: desktop-file-validate is not installed; scripts/install-deps.sh installs it"
    exit 77
fi
report=$(desktop-file-validate "$entry" 2>&1)
status=$?
[ -z "$report" ] || echo "$report"
if [ $status -ne 0 ] || grep -qE ': (error|warning):' <<<"$report"; then
    echo "FAIL: desktop-file-validate rejects $entry"
    exit 1
fi
if ! grep -qx 'Name\[ru\]=Табло каратэ' "$entry"; then
    echo "FAIL: the entry's Russian name is not «Табло каратэ»"
    exit 1
fi
if ! grep -q '^Keywords\[ru\]=\(.*;\)\?карате;' "$entry"; then
    echo "FAIL: the entry's Russian keywords lack «карате»"
    exit 1
fi
echo "PASS: $entry is valid, named «Табло каратэ» in Russian and found by «карате»"
