// X11: the keyboard's indicator state through XKB, read on the display Qt draws on.
#include "framework/lockkeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {
// The indicators' names, looked up once: the display Qt draws on stays the same. They are
// made when missing, so that a name the server did not know yet at the first look-up still
// works later; a keyboard without that light simply reports no such indicator.
struct IndicatorAtoms {
    explicit IndicatorAtoms(Display* display)
        : caps(XInternAtom(display, "Caps Lock", False))
        , num(XInternAtom(display, "Num Lock", False))
        , scroll(XInternAtom(display, "Scroll Lock", False))
    {
    }
    Atom caps;
    Atom num;
    Atom scroll;
};

bool indicator(Display* display, Atom atom, bool& on)
{
    if (atom == None)
        return false;
    Bool state = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
        return false;
    on = state;
    return true;
}
}

bool queryLockKeys(LockKeys& keys)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    static const IndicatorAtoms atoms(display);
    LockKeys read = keys;
    if (!indicator(display, atoms.caps, read.caps) || !indicator(display, atoms.num, read.num))
        return false;
    // Keyboards without a Scroll Lock light report no such indicator: it stays off.
    indicator(display, atoms.scroll, read.scroll);
    keys = read;
    return true;
}
