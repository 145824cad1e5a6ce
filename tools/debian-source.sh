#!/usr/bin/env bash
# debian-source.sh PACKAGE VERSION FOLDER: unpacks Debian's source package PACKAGE of VERSION into
# FOLDER (which must exist) and prints the unpacked source folder. The package comes through a
# sources list of its own: the machine's Debian sources with deb-src in place of deb, in apt
# folders of its own inside FOLDER, so that the system's configuration and package lists stay as
# they are.
set -euo pipefail
package=$1 version=$2 folder=$3

apt=$folder/apt
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$list" ]; then
        sed -n 's/^deb[[:space:]]/deb-src /p' "$list"
    fi
done >"$apt/sources.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$sources" ]; then
        sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt/sources.list.d/${sources##*/}"
    fi
done
apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
             -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_options[@]}" -q update >&2
(cd "$folder" && apt-get "${apt_options[@]}" -q source "$package=$version" >&2)
find "$folder" -mindepth 1 -maxdepth 1 -type d -name "$package-*"
