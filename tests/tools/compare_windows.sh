#!/bin/sh
# compare_windows.sh LINUX_TOOLS WINDOWS_TOOLS WORK RUNNER...
# The Windows lumsample and lumdata, run through RUNNER (Wine), make the same sample game and give
# the same output, messages and export files as the Linux ones. WORK is emptied and used.
set -eu
linux=$1 windows=$2 work=$3
shift 3
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
# The Windows programs see the Unix root as drive Z: (Wine's default).
windowsPath() { printf 'Z:%s' "$1" | tr / '\\'; }
# Windows output in Linux terms: drive Z: paths as Unix paths, CR LF as LF.
unixOutput() { sed -e 's/\r$//' -e '/Z:\\/{s/Z:\\/\//;s/\\/\//g}' "$1"; }

rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"

# The same seed gives the same game folder, byte for byte.
"$linux/lumsample" --seed 9 --records 300 "$work/game"
"$@" "$windows/lumsample.exe" --seed 9 --records 300 "$(windowsPath "$work/wgame")"
diff -r "$work/game" "$work/wgame" >&2 || fail "lumsample: the game folders differ"

game=$work/game
for command in info export; do
    (cd "$work/linux" && "$linux/lumdata" $command "$game" >"../$command.linux" 2>&1) ||
        fail "lumdata $command failed on Linux"
    (cd "$work/windows" && "$@" "$windows/lumdata.exe" $command "$(windowsPath "$game")" \
        >"../$command.raw" 2>&1) || fail "lumdata.exe $command failed"
    unixOutput "$work/$command.raw" >"$work/$command.windows"
    diff "$work/$command.linux" "$work/$command.windows" >&2 || fail "lumdata $command: the output differs"
done
for name in weapon.txt ammo.txt unit.txt stuff.txt; do
    [ -s "$work/linux/$name" ] || fail "$name was not exported on Linux"
    cmp "$work/linux/$name" "$work/windows/$name" || fail "$name differs"
done

# A game without its data file: the same message and exit status on both.
mkdir -p "$work/nogame"
set +e
"$linux/lumdata" info "$work/nogame" >"$work/missing.linux" 2>&1
linuxStatus=$?
"$@" "$windows/lumdata.exe" info "$(windowsPath "$work/nogame")" >"$work/missing.raw" 2>&1
windowsStatus=$?
set -e
unixOutput "$work/missing.raw" >"$work/missing.windows"
[ "$linuxStatus" = 1 ] && [ "$windowsStatus" = 1 ] ||
    fail "missing data file: exit status $linuxStatus on Linux, $windowsStatus on Windows"
diff "$work/missing.linux" "$work/missing.windows" >&2 || fail "missing data file: the message differs"

exit $status
