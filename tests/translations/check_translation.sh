#!/bin/sh
# check_translation.sh LUPDATE SOURCE_DIR TS: fails when a text of the editor's sources has no
# finished translation in TS. lupdate reads the sources into a copy of TS: a text new to it, or
# one never translated, is then an unfinished entry, and an entry without its text an empty one.
# Prints each such source text.
set -eu
lupdate=$1 source=$2 ts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/check.ts"
cd "$source"
"$lupdate" -I . -locations none -no-obsolete -silent app views framework reportctrl -ts "$work/check.ts"
awk 'BEGIN { RS = "</message>"; bad = 0 }
     /<source>/ {
         source = $0
         sub(/.*<source>/, "", source)
         sub(/<\/source>.*/, "", source)
         if ($0 ~ /type="unfinished"/ || $0 ~ /<translation><\/translation>/ || $0 ~ /<translation\/>/ ||
             $0 ~ /<numerusform><\/numerusform>/ || $0 ~ /<numerusform\/>/) {
             print "not translated: " source
             bad = 1
         }
     }
     END { exit bad }' "$work/check.ts" || {
    echo "$ts lacks the translations above: run the update_translations target and translate them" >&2
    exit 1
}
