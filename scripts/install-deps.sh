#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs to build, run and test the program.
# With "windows": also what the Windows cross build, its tests under Wine and its
# installer need (scripts/windows.sh).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    # LLVM's linker: scripts/test.sh links with it, in a fraction of the time.
    lld
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
    # Read early at start-up on a thread of its own (widgets/typeface.cpp).
    libfontconfig-dev
    # The messages' translations: lupdate and lrelease, and their CMake package.
    qt6-l10n-tools qt6-tools-dev
    # Qt's own texts in Russian (qtbase_ru.qm: the edits' menus, the standard buttons).
    qt6-translations-l10n
    # Plays the gong (mp3) through Qt Multimedia's GStreamer back end.
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    # Tests: a private session bus for the fake screensaver; the platform's own
    # interface to add and remove displays and to send held-down keys.
    dbus-daemon qt6-base-private-dev
    # Packaging: cpack finds the .deb's library dependencies with dpkg-shlibdeps (the
    # Windows build unpacks Qt's Debian sources with dpkg-source, of the same package);
    # the menu entry is checked with desktop-file-validate.
    dpkg-dev file desktop-file-utils
    # Property-based tests.
    librapidcheck-dev
    # The format check of the sources (scripts/check-format.sh).
    clang-format
    # Screenshots under a virtual display.
    xvfb xauth imagemagick
    # A real window manager on the virtual display, the tools that read what it did to
    # a window (xwininfo, xprop) and that press and hold keys (xdotool, xset).
    openbox xdotool x11-xserver-utils x11-utils
    # Benchmarks: a sound server with a null sink stands in for a sound card; parec
    # records what comes out of it.
    pulseaudio pulseaudio-utils
)
if [ "${1:-}" = windows ]; then
    packages+=(
        # The MinGW-w64 compilers with the posix thread model (std::thread, Qt's needs).
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        mingw-w64-x86-64-dev
        # Host tools for the cross build of Qt Multimedia (qsb).
        qt6-shadertools-dev
        # The tests and a smoke run of the installer under Wine; Wine's MP3 decoding
        # goes through GStreamer.
        wine64 libwine gstreamer1.0-plugins-base gstreamer1.0-plugins-good
        # The installer, and reading the built program's resources back.
        nsis icoutils zip unzip
        # The smoke run finds the gong in its recording (scripts/windows/smoke.sh).
        python3
        # A Russian locale for Wine in the installer's smoke run (its sources for localedef).
        locales
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

# As root apt-get runs as it is; otherwise through sudo, which a minimal Debian lacks.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps.sh: not root and no sudo; as root run: apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
