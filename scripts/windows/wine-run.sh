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

exec "$wine" "$@"
