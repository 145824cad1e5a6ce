#!/bin/sh
# check_windows_codepages.sh LINUX_TOOLS WINDOWS_BUILD WORK RUNNER...
# Game folders under names the ANSI code page cannot hold, on a Windows whose ANSI code page is
# 1251 and on one whose code page is 1252 (Wine takes it from the locale, LC_ALL), each beside a
# folder with the name the code page's "best fit" would make of it: the unicode path tests of the
# data layer and the editor's save pass; lumdata.exe (run through RUNNER, Wine) reads the game of
# the exact folder and saves it as the Linux lumdata does, byte for byte, leaving the other game
# and no temporary file; its output names the folder in UTF-8 into a pipe, and in UTF-16 to a
# console (which shows it on the terminal in UTF-8). WORK is emptied and used.
set -eu
linux=$1 build=$2 work=$3
shift 3
status=0
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    status=1
}
windowsPath() { printf 'Z:%s' "$1" | tr / '\\'; }

rm -rf "$work"
mkdir -p "$work/locales"
# Wine converts the arguments with the locale's character set, so the locales must exist; they
# are made here, from the locales package's sources, without touching the system's.
for locale in ru_RU en_US; do
    localedef -i $locale -f UTF-8 "$work/locales/$locale.UTF-8" ||
        { echo "localedef cannot make $locale.UTF-8 (Debian package locales)" >&2; exit 1; }
done
LOCPATH=$work/locales
export LOCPATH

for locale in ru_RU.UTF-8 en_US.UTF-8; do
    echo "== LC_ALL=$locale"
    root=$work/$locale
    mkdir -p "$root"
    LC_ALL=$locale "$@" "$build/tests/dataset/tests_dataset.exe" --gtest_filter='UnicodePaths.*' \
        >"$root/dataset.txt" 2>&1 || fail "$locale: the unicode path tests failed: $(tail -30 "$root/dataset.txt")"
    QT_QPA_PLATFORM=offscreen LC_ALL=$locale "$@" "$build/tests/app/tests_app_document.exe" \
        saveInAFolderOfAnyName >"$root/editor.txt" 2>&1 ||
        fail "$locale: the editor's save in folders of any name failed: $(grep -v QWARN "$root/editor.txt" | tail -30)"

    # Игры, and Spiele-ü beside Spiele-u.
    for folder in "$(printf '\320\230\320\263\321\200\321\213')" "$(printf 'Spiele-\303\274')"; do
        game=$root/$folder/Game
        "$linux/lumsample" --seed 3 --records 60 "$game" >/dev/null
        if [ "$folder" != "${folder#Spiele}" ]; then
            "$linux/lumsample" --seed 4 --records 60 "$root/Spiele-u/Game" >/dev/null
            cp "$root/Spiele-u/Game/data/GameData/Data.set" "$root/look-alike.set"
        fi
        data=$game/data/GameData/Data.set
        LC_ALL=$locale "$@" "$build/tools/lumdata.exe" info "$(windowsPath "$game")" >"$root/info.txt" 2>&1 ||
            fail "$locale $folder: lumdata.exe info failed: $(cat "$root/info.txt")"
        grep -qxF "Data file: $(windowsPath "$data")$(printf '\r')" "$root/info.txt" ||
            fail "$locale $folder: lumdata.exe info into a pipe: $(head -1 "$root/info.txt")"
        # A terminal wide enough that the console breaks no line.
        LC_ALL=$locale script -qec "stty cols 1000; $* '$build/tools/lumdata.exe' info '$(windowsPath "$game")'" /dev/null \
            >"$root/console.txt" 2>&1 || true
        grep -qF "Data file: $(windowsPath "$data")" "$root/console.txt" ||
            fail "$locale $folder: lumdata.exe info to a console: $(grep -a 'Data file' "$root/console.txt")"

        # The same edit imported by both: the same bytes saved.
        mkdir -p "$root/export"
        (cd "$root/export" && "$linux/lumdata" export "$game")
        awk 'BEGIN { FS = OFS = "\t" } NR == 1 { $3 = "4242" } { print }' "$root/export/weapon.txt" \
            >"$root/export/edited" && mv "$root/export/edited" "$root/export/weapon.txt"
        cp -r "$game" "$root/linux-game"
        "$linux/lumdata" import "$root/export" "$root/linux-game" >/dev/null
        LC_ALL=$locale "$@" "$build/tools/lumdata.exe" import "$(windowsPath "$root/export")" \
            "$(windowsPath "$game")" >"$root/import.txt" 2>&1 ||
            fail "$locale $folder: lumdata.exe import failed: $(cat "$root/import.txt")"
        cmp "$root/linux-game/data/GameData/Data.set" "$data" || fail "$locale $folder: the saved Data.set differs"
        leftover=$(ls "$game/data/GameData" | grep -v '^Data\.set\(\.bak\)\?$' || true)
        [ -z "$leftover" ] || fail "$locale $folder: left beside the data file: $leftover"
        rm -rf "$root/export" "$root/linux-game"
    done
    cmp "$root/look-alike.set" "$root/Spiele-u/Game/data/GameData/Data.set" ||
        fail "$locale: the look-alike folder's game was changed"
done
exit $status
