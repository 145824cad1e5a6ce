#!/bin/sh
# check_windows_package.sh CPACK BUILD-FOLDER LUMSAMPLE WINE-RUN PREFIX DLLPATH: makes the Windows
# zip package of the build in BUILD-FOLDER/package, unpacks it into a fresh folder and, through
# WINE-RUN in the Wine prefix PREFIX but with no DLL folder of the build (only LUMSAMPLE gets
# DLLPATH), runs the unpacked programs on a sample game made in that folder: lumdata.exe info,
# lumeditor.exe --version, and the editor on the offscreen platform, which still runs after some
# seconds, with its platform plugin from the unpacked folder. Both programs carry their manifest.
set -eu
cpack=$1 build=$2 lumsample=$3 wineRun=$4 prefix=$5 dllpath=$6
out=$build/package
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
# The Windows programs see the Unix root as drive Z: (Wine's default).
windowsPath() { printf 'Z:%s' "$1" | tr / '\\'; }
unpackedRun() { "$wineRun" "$prefix" "" "$@"; }

rm -rf "$out"
mkdir -p "$out/unpacked"
"$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
zip=$(echo "$out"/lumeditor-*-win64.zip)
[ -f "$zip" ] || { echo "cpack made no lumeditor-*-win64.zip in $out" >&2; exit 1; }
(cd "$out/unpacked" && cmake -E tar xf "$zip")
folder=${zip%.zip}
folder=$out/unpacked/${folder##*/}
for file in lumeditor.exe lumdata.exe README.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll imageformats/qico.dll translations/qtbase_ru.qm licences/lumEditor.txt \
    licences/gcc-runtime.txt licences/mingw-w64-runtime.txt; do
    [ -f "$folder/$file" ] || fail "the package has no $file"
done
grep -q "Keep a copy of data.GameData.Data.set" "$folder/README.txt" || fail "README.txt does not say to keep a copy of Data.set"
ls "$folder"/licences/Qt/*LGPL* >/dev/null 2>&1 || fail "the package has no licence of Qt's"

# Both programs carry their application manifest (resource type 24, name 1): long paths,
# per-monitor DPI awareness v2, Common Controls 6, no elevation.
for program in lumeditor.exe lumdata.exe; do
    wrestool -x --raw --type=24 --name=1 "$folder/$program" >"$out/$program.manifest" 2>/dev/null || true
    for setting in '<longPathAware[^>]*>true</longPathAware>' '<dpiAwareness[^>]*>PerMonitorV2<' \
        'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' 'level="asInvoker"'; do
        grep -q "$setting" "$out/$program.manifest" || fail "$program: its manifest has no $setting"
    done
done

# The unpacked folder stands in the game's installation folder, as its README.txt says: both
# programs, started without an argument, work on the folder they are in.
"$wineRun" "$prefix" "$dllpath" "$lumsample" --records 50 "$(windowsPath "$folder")" >/dev/null

unpackedRun "$folder/lumdata.exe" info >"$out/info.txt" 2>&1 ||
    fail "lumdata.exe info failed: $(cat "$out/info.txt")"
grep -qF "$(windowsPath "$folder")\\data\\GameData\\Data.set" "$out/info.txt" ||
    fail "lumdata.exe info does not name the sample game's data file: $(cat "$out/info.txt")"

# The editor is a windowed program: started without a console or redirected handles, Qt shows the
# version in a message box, which Wine without a display leaves out; the text itself is checked
# through QProcess in the start-up tests. A missing DLL ends it with another status.
unpackedRun "$folder/lumeditor.exe" --version >"$out/version.txt" 2>&1 ||
    fail "lumeditor.exe --version failed: $(cat "$out/version.txt")"

# A DLL or plugin that cannot be loaded ends the program at once. (WINE-RUN becomes the Windows
# program, so that it is the process that is ended.)
QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 "$wineRun" "$prefix" "" "$folder/lumeditor.exe" \
    >"$out/editor.txt" 2>&1 &
editor=$!
sleep 8
if kill -0 "$editor" 2>/dev/null; then
    kill "$editor"
    wait "$editor" || true
else
    wait "$editor" && status=0 || status=$?
    fail "the editor ended with status $status: $(cat "$out/editor.txt")"
fi
grep -qF "\"Z:$folder/platforms/qoffscreen.dll\" loaded library" "$out/editor.txt" ||
    fail "the editor did not load the unpacked folder's platform plugin: $(cat "$out/editor.txt")"
exit $failed
