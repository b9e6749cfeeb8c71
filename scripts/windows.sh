#!/usr/bin/env bash
# The Windows program, built on this Debian machine: Qt 6.4.2 cross-built for x86_64
# Windows from Debian's own source packages (once, into a cache outside the
# repository), then the program, its tests and the sound module with the same CMake
# project, every test run under wine64, and a portable zip and an NSIS installer
# written under out/.
#
#   bash scripts/windows.sh            everything
#   bash scripts/windows.sh qt         only the cached Qt
#   bash scripts/windows.sh build      the cached Qt, then the program, its tests and the
#                                      sound module, and a check of the program's resources
#   bash scripts/windows.sh test       build and run the tests under Wine (needs the cache)
#   bash scripts/windows.sh package    build, then the zip and the installer
#   bash scripts/windows.sh smoke      build, package, install the installer into a fresh
#                                      Wine prefix, start it, screenshots into docs/
#   bash scripts/windows.sh has-qt     exit status 0 when the Qt for Windows is cached
#
# The first Qt build takes about an hour on two cores; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
step=${1:-all}
steps="all qt build test package smoke has-qt"
if [ $# -gt 1 ] || [[ " $steps " != *" $step "* ]]; then
    echo "windows.sh: no step \"$*\"; the steps are: $steps (none: all)" >&2
    exit 2
fi

qt_version=6.4.2
# Changing an option changes the key, so an old cache is never half-reused.
qt_options_version=1
cache=${KARATE_SCOREBOARD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/karate-scoreboard}
qt_prefix=$cache/qt-$qt_version-mingw64-v$qt_options_version
jobs=$(nproc)
build=$root/build-windows
# The cache outlives the clone that built it: its build trees and Qt's own toolchain
# file record the MinGW toolchain file's path, so they use a copy kept in the cache.
toolchain=$cache/mingw64-posix.cmake

say() { printf '== %s\n' "$*"; }

# Temporary folders and background processes go with this script, however it ends.
temporary=()
background=()
cleanup() {
    for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${background[@]}"; do wait "$pid" 2>/dev/null || true; done
    for dir in "${temporary[@]}"; do rm -rf "$dir"; done
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Whether the Qt for Windows is cached (for CI, which never builds it): asks nothing else.
if [ "$step" = has-qt ]; then
    [ -f "$qt_prefix/.complete" ] && [ -f "$qt_prefix/licenses/.complete" ]
    exit
fi

bash scripts/install-deps.sh windows

mkdir -p "$cache"
cmp -s "$root/scripts/windows/mingw64-posix.cmake" "$toolchain" ||
    cp "$root/scripts/windows/mingw64-posix.cmake" "$toolchain"

# --- Qt ------------------------------------------------------------------------------

apt_opts=()
private_apt() {
    [ ${#apt_opts[@]} -eq 0 ] || return 0
    # A private deb-src list made from the machine's own sources, so the system's apt
    # state is left as it is.
    local apt=$cache/apt
    rm -rf "$apt" && mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
    local found=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
        found=1
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list.d/main.list"
        [ -s "$apt/sources.list.d/main.list" ] && found=1
    fi
    [ $found = 1 ] || { echo "no apt sources found to derive deb-src entries from" >&2; exit 1; }
    apt_opts=(-o "Dir::Etc::SourceParts=$apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
              -o Debug::NoLocking=1)
    apt-get "${apt_opts[@]}" update -qq
}

fetch_sources() {
    local src=$cache/src-$qt_version
    if [ -d "$src/qtbase" ] && [ -d "$src/qtmultimedia" ]; then
        return
    fi
    say "Qt $qt_version sources from Debian's source packages"
    private_apt
    mkdir -p "$cache/download" && rm -rf "$src.partial" && mkdir -p "$src.partial"
    # The same Debian revisions as the host Qt, whose tools build them.
    local base multimedia
    base=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    multimedia=$(dpkg-query -W -f='${Version}' qt6-multimedia-dev)
    case "$base $multimedia" in
        "$qt_version"*" $qt_version"*) ;;
        *) echo "the host Qt is $base / $multimedia, not $qt_version" >&2; exit 1 ;;
    esac
    (cd "$cache/download" &&
        apt-get "${apt_opts[@]}" source --download-only "qt6-base=$base" "qt6-multimedia=$multimedia")
    for pkg in qt6-base qt6-multimedia; do
        local dsc
        dsc=$(ls "$cache/download/${pkg}_$qt_version"*.dsc | head -1)
        dpkg-source --no-check -x "$dsc" "$src.partial/$pkg" >/dev/null
    done
    mv "$src.partial/qt6-base" "$src.partial/qtbase"
    mv "$src.partial/qt6-multimedia" "$src.partial/qtmultimedia"
    (cd "$src.partial/qtmultimedia" && patch -p1 --quiet <"$root/scripts/windows/qtmultimedia-$qt_version-mingw-wine.patch")
    rm -rf "$src" && mv "$src.partial" "$src"
}

build_qt() {
    if [ -f "$qt_prefix/.complete" ]; then
        say "Qt for Windows: cached in $qt_prefix"
        return
    fi
    fetch_sources
    local src=$cache/src-$qt_version
    local started=$SECONDS
    say "Qt $qt_version for Windows (x86_64, MinGW posix): qtbase"
    local tree=$cache/build-qtbase
    # Only what the program, its tests and Qt Multimedia need. The bundled third-party
    # libraries stand in for the system's, which are Linux builds. Debian removed
    # wintab from the sources, so tablet events are off.
    cmake -S "$src/qtbase" -B "$tree" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF \
        -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
        -DFEATURE_openssl=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF \
        -DFEATURE_network=ON -DFEATURE_concurrent=ON -DFEATURE_testlib=ON \
        >"$cache/qtbase-configure.log"
    cmake --build "$tree" -j "$jobs"
    cmake --install "$tree" >/dev/null

    say "Qt $qt_version for Windows: qtmultimedia (Media Foundation)"
    tree=$cache/build-qtmultimedia
    local mingw=/usr/x86_64-w64-mingw32/lib
    cmake -S "$src/qtmultimedia" -B "$tree" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_spatialaudio=OFF -DFEATURE_ffmpeg=OFF \
        -DWMF_MF_LIBRARY=$mingw/libmf.a -DWMF_MFUUID_LIBRARY=$mingw/libmfuuid.a \
        -DWMF_MFPLAT_LIBRARY=$mingw/libmfplat.a -DWMF_MFCORE_LIBRARY=$mingw/libmfcore.a \
        -DWMF_PROPSYS_LIBRARY=$mingw/libpropsys.a \
        >"$cache/qtmultimedia-configure.log"
    cmake --build "$tree" -j "$jobs"
    cmake --install "$tree" >/dev/null
    echo "$((SECONDS - started))" >"$qt_prefix/.build-seconds"
    touch "$qt_prefix/.complete"
    say "Qt for Windows built in $(( (SECONDS - started) / 60 )) min, $(du -sh "$qt_prefix" | cut -f1) installed"
}

# The property-based tests' library, from Debian's source package too.
build_rapidcheck() {
    [ -f "$qt_prefix/.rapidcheck-complete" ] && return
    local version src=$cache/src-rapidcheck
    version=$(dpkg-query -W -f='${Version}' librapidcheck-dev)
    if [ ! -d "$src" ]; then
        say "rapidcheck $version sources"
        private_apt
        (cd "$cache/download" && apt-get "${apt_opts[@]}" source --download-only "rapidcheck=$version") >"$cache/rapidcheck-download.log" 2>&1 || return 1
        rm -rf "$src.partial"
        dpkg-source --no-check -x "$(ls "$cache/download/rapidcheck_"*.dsc | head -1)" "$src.partial" >/dev/null
        mv "$src.partial" "$src"
    fi
    say "rapidcheck for Windows"
    cmake -S "$src" -B "$cache/build-rapidcheck" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DCMAKE_BUILD_TYPE=Release -DRC_INSTALL_ALL_EXTRAS=ON >/dev/null
    cmake --build "$cache/build-rapidcheck" -j "$jobs" >/dev/null
    cmake --install "$cache/build-rapidcheck" >/dev/null
    touch "$qt_prefix/.rapidcheck-complete"
}

# The licences of what the Windows program carries with it.
gather_licenses() {
    local src=$cache/src-$qt_version out=$qt_prefix/licenses
    [ -f "$out/.complete" ] && return
    fetch_sources
    rm -rf "$out" && mkdir -p "$out/qt" "$out/mingw-w64"
    cp "$src/qtbase/debian/copyright" "$out/qt/qtbase-copyright.txt"
    cp "$src/qtmultimedia/debian/copyright" "$out/qt/qtmultimedia-copyright.txt"
    cp "$src/qtbase/LICENSES/"{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$out/qt/"
    for pkg in gcc-mingw-w64-base mingw-w64-common; do
        [ -f "/usr/share/doc/$pkg/copyright" ] && cp "/usr/share/doc/$pkg/copyright" "$out/mingw-w64/$pkg-copyright.txt"
    done
    touch "$out/.complete"
}

build_qt
# Debian's rapidcheck source package is not always reachable (the archive may lack it);
# without it the Windows build goes without the property-based sessions test.
build_rapidcheck || echo "rapidcheck for Windows not built: tst_sessions is left out"
gather_licenses
[ "$step" = qt ] && exit 0

export KARATE_SCOREBOARD_QT=$qt_prefix
export WINEPREFIX=$build/wineprefix
wine=$root/scripts/windows/wine-run.sh

# --- The program, its tests and the sound module --------------------------------------

say "Cross-building the program, its tests and the sound module"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$qt_prefix" \
    -DCMAKE_BUILD_TYPE=Release -DSCOREBOARD_WERROR=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
    -DSCOREBOARD_WINDOWS_LICENSES="$qt_prefix/licenses" >/dev/null
cmake --build "$build" -j "$jobs"

# The program as Windows sees it: its icon, and a manifest asking for common controls 6
# and the invoking user's rights.
say "Checking the program's resources"
exe=$build/karate-scoreboard.exe
check_resources() {
    local tmp
    tmp=$(mktemp -d)
    temporary+=("$tmp")
    wrestool -x -t 14 -o "$tmp" "$exe" 2>/dev/null
    local ico
    ico=$(ls "$tmp"/*.ico 2>/dev/null | head -1)
    [ -n "$ico" ] || { echo "no icon in $exe" >&2; return 1; }
    icotool -l "$ico" | grep -q 'width=32' || { echo "the icon has no 32x32 image" >&2; return 1; }
    wrestool -x --raw -t 24 "$exe" >"$tmp/manifest.xml" 2>/dev/null
    grep -q 'Microsoft.Windows.Common-Controls' "$tmp/manifest.xml" &&
        grep -q 'version="6.0.0.0"' "$tmp/manifest.xml" &&
        grep -q 'level="asInvoker"' "$tmp/manifest.xml" ||
        { echo "the manifest lacks common controls 6 or asInvoker" >&2; return 1; }
    echo "icon: $(icotool -l "$ico" | wc -l) image(s); manifest: common controls 6, asInvoker"
}
check_resources
# The program's own process never loads the sound system: Qt Multimedia is the sound
# process's alone.
if grep -qi 'DLL Name: Qt6Multimedia' <<<"$(x86_64-w64-mingw32-objdump -p "$exe")"; then
    echo "karate-scoreboard.exe imports Qt Multimedia" >&2
    exit 1
fi

[ "$step" = build ] && exit 0

# A prefix of the build's own, made once before the tests use it side by side.
[ -f "$WINEPREFIX/system.reg" ] || { say "A Wine prefix for the tests"; "$wine" cmd /c exit >/dev/null 2>&1 || true; }

if [ "$step" = all ] || [ "$step" = test ]; then
    say "Every test program under wine64"
    # Speakers for them: a PulseAudio null sink on a socket of its own, which Wine's
    # sound driver reaches, so that the gongs go through Media Foundation to an output.
    sound=$(mktemp -d)
    temporary+=("$sound")
    XDG_RUNTIME_DIR=$sound HOME=$sound pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --load="module-null-sink sink_name=hall" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$sound/native" \
        >/dev/null 2>&1 &
    background+=($!)
    for _ in $(seq 100); do [ -S "$sound/native" ] && break; sleep 0.1; done
    [ -S "$sound/native" ] || { echo "no sound server for the tests" >&2; exit 1; }
    # The tests draw offscreen; Wine itself still wants a display for its own windows.
    PULSE_SERVER=unix:$sound/native xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 180
fi
[ "$step" = test ] && exit 0

# --- The zip and the installer --------------------------------------------------------

say "Packaging: the portable zip and the installer"
mkdir -p out
(cd "$build" && cpack -B "$root/out" >/dev/null)
rm -rf out/_CPack_Packages
package=out/$(cmake -D config="$build/CPackConfig.cmake" -P scripts/windows/package-name.cmake)
ls -la "$package.zip" "$package.exe"

# Every DLL the program and its plugins import is in the package or is Windows' own.
say "Checking the package's DLLs"
bash scripts/windows/check-dlls.sh "$package.zip"
# The gong needs its process beside the program (the installer's copy is the smoke run's).
# Listed once: grep -q stops reading at its first match, and under pipefail the listing
# cut short would count as a failure.
contents=$(unzip -l "$package.zip")
grep -Eq '[ /]karate-scoreboard-sound\.exe$' <<<"$contents" ||
    { echo "the zip lacks karate-scoreboard-sound.exe" >&2; exit 1; }
# Qt's own texts in Russian: the edits' menus, the standard buttons.
grep -Eq '/translations/qtbase_ru\.qm$' <<<"$contents" ||
    { echo "the zip lacks translations/qtbase_ru.qm" >&2; exit 1; }

[ "$step" = package ] && exit 0

say "Smoke run of the installer"
bash scripts/windows/smoke.sh "$package.exe"
