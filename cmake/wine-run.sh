#!/bin/sh
# wine-run.sh PREFIX DLLPATH PROGRAM [ARGUMENTS...]: runs a Windows program under Wine in the Wine
# prefix PREFIX, without a display and without Wine's own messages, finding DLLs in the folders of
# DLLPATH (separated by colons); makes the prefix on first use, with Debian's fonts for the
# Windows font families.
set -e
WINEPREFIX=$1
dllpath=$2
shift 2
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Wine shows the Unix root as drive Z:. With no folders given, a program finds only the DLLs
# beside it and those of the system.
if [ -n "$dllpath" ]; then
    WINEPATH=$(printf '%s' "$dllpath" | sed -e 's|:/|;Z:/|g' -e 's|^|Z:|' | tr / '\\')
    export WINEPATH
else
    unset WINEPATH
fi
# Without a console, Qt writes its messages and the test log to the debugger; this asks for the
# output streams.
QT_FORCE_STDERR_LOGGING=1
export QT_FORCE_STDERR_LOGGING
# Qt's offscreen platform (the Qt tests') reads its fonts from one folder: Debian's metric-compatible
# ones (fonts-liberation), among them a fixed-pitch family.
QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-'Z:\usr\share\fonts\truetype\liberation'}
export QT_QPA_FONTDIR
# Wine hides variables named QT_* from Windows programs and passes WINEQT_* on as QT_*.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$variable=\"\$$variable\""
done

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Tests start in parallel: one of them makes the prefix, the others wait for it.
    flock "$WINEPREFIX" sh -c '[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; } >/dev/null 2>&1'
fi
# The Windows font families come from Debian's fonts (fonts-wine, fonts-liberation), so that the
# programs draw as on Windows; added once to a prefix, however it was made.
if [ ! -f "$WINEPREFIX/lum-fonts.done" ]; then
    fonts=Z:$(cd "$(dirname "$0")" && pwd | tr / '\\')\\wine-fonts.reg
    flock "$WINEPREFIX" sh -c '[ -f "$WINEPREFIX/lum-fonts.done" ] ||
        { wine regedit /S "$1" && wineserver -w && touch "$WINEPREFIX/lum-fonts.done"; } >/dev/null 2>&1' sh "$fonts"
fi
exec wine "$@"
