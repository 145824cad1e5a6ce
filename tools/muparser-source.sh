#!/usr/bin/env bash
# muparser-source.sh [FOLDER]: unpacks Debian's muparser source package, of the version of the
# installed libmuparser-dev, into FOLDER, by default a cache folder of the user's, for the Windows
# build, which compiles it (LUM_MUPARSER_SOURCE). Prints the folder on standard output; a folder
# that holds that version's source already is left as it is.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)

version=$(dpkg-query -W -f='${Version}' libmuparser-dev)
prefix=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/lumeditor/muparser-$version}
finished=$prefix/.muparser-$version
if [ -f "$finished" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
source=$("$project/tools/debian-source.sh" muparser "$version" "$work")
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
cp -r "$source" "$prefix"
touch "$finished"
echo "$prefix"
