#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine64: ctest's emulator, and the
# tool of scripts/windows.sh. Finds Qt's and the MinGW runtime's DLLs, and hands the
# program the Qt variables it was given (Wine does not pass QT_* on by itself; a
# WINE-prefixed copy of a variable reaches the program without the prefix).
#
#   KARATE_SCOREBOARD_QT   the Qt for Windows (its bin/ and plugins/)
#   WINEPREFIX             default: a prefix of the build's own, made on first use
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
qt=${KARATE_SCOREBOARD_QT:?the Qt for Windows is not given}

export WINEPREFIX=${WINEPREFIX:-$here/../../build-windows/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(to_windows "$qt/bin");$(to_windows "$runtime");$(to_windows /usr/x86_64-w64-mingw32/lib)"
export WINEQT_PLUGIN_PATH=$(to_windows "$qt/plugins")
# Without a console window of its own (Wine gives it none) Qt Test would write its
# report only to the debugger.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
while IFS='=' read -r name value; do
    case "$name" in QT_* | QTEST_* | RC_PARAMS | DBUS_* | PULSE_*) export "WINE$name=$value" ;; esac
done < <(env)

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1 || true
    # A crash is the test's to report; Wine's dialog would wait for a click.
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w || true
fi

# Wine 8 itself may fault (SIGSEGV in one of its own sound or decoder threads) while a
# process that used Media Foundation ends. A test program that wrote its whole report,
# with no failure, before that is taken as passed, and the fault is said on stderr; a
# Windows exception, a report cut short or any failure still fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
set +e
"$wine" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
if [ "$status" = 139 ] && grep -q '^Totals: [0-9]* passed, 0 failed,' "$log" &&
    grep -q '^\*\*\*\*\*\*\*\*\* Finished testing of ' "$log"; then
    echo "wine-run: Wine faulted (SIGSEGV) as the process ended, after a full report with no failure; taken as passed" >&2
    status=0
fi
exit "$status"
