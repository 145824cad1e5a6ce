#!/usr/bin/env bash
# build-qt-mingw.sh [FOLDER]: builds Qt base for 64-bit Windows with Debian's MinGW-w64 from Debian's
# own qt6-base source package, of the version of the installed host tools (qt6-base-dev-tools,
# which run moc, rcc and uic for it), and installs it into FOLDER, by default a cache folder of the
# user's. Prints the folder on standard output; a folder that holds a finished build of that
# version is left as it is. Needs the packages of ./build.sh test.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
prefix=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/lumeditor/qt6-mingw-$version}
finished=$prefix/.qt6-base-$version
if [ -f "$finished" ]; then
    echo "$prefix"
    exit 0
fi
# Only the folder goes to standard output.
exec 3>&1 1>&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

source=$("$project/tools/debian-source.sh" qt6-base "$version" "$work")

# Qt's own cross build with CMake, against the host tools in /usr (qt6-base-dev-tools, with their
# CMake files from qt6-base-dev). Only what the editor and its tests need; the third-party
# libraries are Qt's bundled ones, as Debian has no Windows build of them. The source and build
# folders are kept out of the debugging information.
build=$work/build
cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$source=. -ffile-prefix-map=$build=." \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source=. -ffile-prefix-map=$build=." \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
cmake --build "$build"
rm -rf "$prefix"
cmake --install "$build"
# The licences, as the package ships them.
mkdir -p "$prefix/LICENSES"
if [ -d "$source/LICENSES" ]; then
    cp "$source"/LICENSES/* "$prefix/LICENSES/"
else
    cp "$source"/LICENSE.* "$prefix/LICENSES/"
fi
touch "$finished"
echo "$prefix" >&3
