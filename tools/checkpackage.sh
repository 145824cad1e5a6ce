#!/bin/sh
# checkpackage.sh CPACK BUILD-FOLDER: makes the Debian package of the build in BUILD-FOLDER/package
# and checks it: it holds every installed file, its desktop entry passes desktop-file-validate and
# its AppStream metadata appstreamcli validate, changelog and metadata name the package's version,
# its library dependencies were found, the PNG icon is 48x48, and lintian finds no error, no
# warning and no hardening flag missing (its other informational tags are listed).
set -eu
cpack=$1
out=$2/package
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing (Debian packages dpkg-dev, desktop-file-utils, appstream," \
            "lintian)" >&2
        exit 1
    }
done
rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$2/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
deb=$(echo "$out"/lumeditor_*.deb)
[ -f "$deb" ] || { echo "cpack made no lumeditor_*.deb in $out" >&2; exit 1; }

failed=0
fail() { echo "$deb: $*" >&2; failed=1; }

dpkg-deb -c "$deb" >"$out/contents"
id=example.lumeditor.lumeditor
desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
changelog=usr/share/doc/lumeditor/changelog.gz
for file in usr/bin/lumeditor usr/bin/lumdata "$desktop" "$metainfo" \
        usr/share/icons/hicolor/scalable/apps/lumeditor.svg \
        usr/share/icons/hicolor/48x48/apps/lumeditor.png \
        usr/share/man/man1/lumeditor.1.gz usr/share/man/man1/lumdata.1.gz \
        usr/share/doc/lumeditor/copyright "$changelog"; do
    grep -q " \./$file\$" "$out/contents" || fail "/$file is not in the package"
done

dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/$desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net "$out/root/$metainfo" ||
    fail "appstreamcli validate refuses the AppStream metadata"

version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$out/root/$changelog" | head -n 1 | grep -q "^lumeditor ($version) " ||
    fail "the changelog's first entry is not version $version"
grep -q "<release version=\"$version\"" "$out/root/$metainfo" ||
    fail "the AppStream metadata has no release $version"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libqt6widgets6 libqt6svg6 qt6-translations-l10n; do
    echo "$depends" | grep -q "\\b$package\\b" || fail "Depends lacks $package: $depends"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
size=$(od -An -tx1 -j16 -N8 "$out/root/usr/share/icons/hicolor/48x48/apps/lumeditor.png" | tr -d ' \n')
[ "$size" = 0000003000000030 ] || fail "the 48x48 icon's PNG header gives $size"

# The hardening tags are informational ones: the programs are built with Debian's build flags,
# so any of them is a failure too.
lintian --display-info --fail-on error,warning "$deb" >"$out/lintian.txt" || fail "lintian finds errors or warnings"
cat "$out/lintian.txt"
if grep -q ' hardening-' "$out/lintian.txt"; then
    fail "lintian finds the programs built without some of Debian's hardening"
fi

[ "$failed" -eq 0 ] && echo "$deb: contents, desktop entry, AppStream metadata, versions," \
    "dependencies, icon and lintian checked"
exit "$failed"
