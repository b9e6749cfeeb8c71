#!/usr/bin/env bash
# The Windows program, built on this Debian machine: Qt 6.4.2 cross-built for x86_64
# Windows from Debian's own source packages (once, into a cache outside the
# repository), then the program, its tests and the sound module with the same CMake
# project, every test run under wine64, and a portable zip and an NSIS installer
# written under out/.
#
#   bash scripts/windows.sh            everything
#   bash scripts/windows.sh qt         only the cached Qt
#   bash scripts/windows.sh test       build and run the tests under Wine (needs the cache)
#   bash scripts/windows.sh package    build, then the zip and the installer
#   bash scripts/windows.sh smoke      install the installer into a fresh Wine prefix,
#                                      start it, screenshots into docs/
#
# The first Qt build takes about an hour on two cores; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
step=${1:-all}

qt_version=6.4.2
# Changing an option changes the key, so an old cache is never half-reused.
qt_options_version=1
cache=${KARATE_SCOREBOARD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/karate-scoreboard}
qt_prefix=$cache/qt-$qt_version-mingw64-v$qt_options_version
jobs=$(nproc)
build=$root/build-windows
toolchain=$root/scripts/windows/mingw64-posix.cmake

say() { printf '== %s\n' "$*"; }

bash scripts/install-deps.sh windows

# --- Qt ------------------------------------------------------------------------------

fetch_sources() {
    local src=$cache/src-$qt_version
    if [ -d "$src/qtbase" ] && [ -d "$src/qtmultimedia" ]; then
        return
    fi
    say "Qt $qt_version sources from Debian's source packages"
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
    local opts=(-o "Dir::Etc::SourceParts=$apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
                -o Debug::NoLocking=1)
    apt-get "${opts[@]}" update -qq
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
        apt-get "${opts[@]}" source --download-only "qt6-base=$base" "qt6-multimedia=$multimedia")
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

build_qt
[ "$step" = qt ] && exit 0
