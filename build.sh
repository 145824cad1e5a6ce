#!/usr/bin/env bash
# Installs what is missing on Debian, builds, and starts the editor on a sample game
# (`./build.sh run`) or runs every test (`./build.sh test`).
set -euo pipefail
cd "$(dirname "$0")"

# What the editor's build needs; the tests need the fuzzing and Windows toolchains and the
# package check's lintian and appstreamcli as well.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libx11-dev libgl-dev
                libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev librsvg2-bin dpkg-dev file desktop-file-utils
                qt6-l10n-tools qt6-translations-l10n)
# The Windows build's Qt runs Debian's host tools (moc, rcc, uic); icotool makes its program icon and
# wrestool reads the programs' manifests; the code page tests under Wine make their locales from
# the sources of locales; the Wine prefix draws with Wine's fonts and Debian's metric-compatible ones;
# the screen-reader test runs on the AT-SPI bus over a D-Bus session.
test_packages=(clang-14 libclang-rt-14-dev g++-mingw-w64-x86-64 wine64 wine qt6-base-dev-tools icoutils
               lintian appstream xvfb xauth locales fonts-wine fonts-liberation at-spi2-core dbus-daemon dbus-bin)

install_missing() { # packages...
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The builds are the presets of CMakePresets.json, each in its own folder.
configure_and_build() { # preset, cmake options...
    local preset=$1
    shift
    cmake --preset "$preset" "$@"
    cmake --build --preset "$preset"
}

run_tests() { # preset
    ctest --preset "$1" -j "$(nproc)"
}

# The tests' builds treat warnings as errors; a user's own build does not.
strict=(-DLUM_WARNINGS_AS_ERRORS=ON)

# Cross-builds the editor, the command-line tool and their tests for Windows against the Qt for
# MinGW that LUM_QT_MINGW names (built from Debian's source into a cache folder when it names
# none), with muparser compiled from the source LUM_MUPARSER_SOURCE names (Debian's, unpacked into
# a cache folder when it names none), and runs the tests under Wine, in a Wine prefix of the
# build folder, without a display;
# the Linux build's tools (in build) are compared with the Windows ones.
windows_tests() {
    local qt=${LUM_QT_MINGW:-}
    [ -n "$qt" ] || qt=$(tools/build-qt-mingw.sh)
    local muparser=${LUM_MUPARSER_SOURCE:-}
    [ -n "$muparser" ] || muparser=$(tools/muparser-source.sh)
    configure_and_build win64 -DLUM_QT_MINGW="$qt" -DLUM_MUPARSER_SOURCE="$muparser" "${strict[@]}"
    local start=$SECONDS
    (
        export WINEPREFIX="$PWD/build-win32/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        unset DISPLAY
        [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; }
    )
    run_tests win64
    echo "Windows tests under Wine: $((SECONDS - start)) s"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    configure_and_build dev
    [ -e build/sample/data/GameData/Data.set ] || build/tools/lumsample build/sample
    build/tools/lumdata info build/sample
    exec build/app/lumeditor build/sample
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build dev "${strict[@]}"
    run_tests dev
    # Built, not tested again: the optimiser of the Release type finds warnings of its own.
    configure_and_build release "${strict[@]}"
    configure_and_build asan "${strict[@]}"
    run_tests asan
    configure_and_build fuzz "${strict[@]}"
    run_tests fuzz
    windows_tests
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
