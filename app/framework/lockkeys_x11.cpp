// X11: the keyboard's indicator state through XKB, read on the display Qt draws on.
#include "lockkeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {
bool indicator(Display* display, const char* name, bool& on)
{
    const Atom atom = XInternAtom(display, name, True);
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
    LockKeys read = keys;
    if (!indicator(display, "Caps Lock", read.caps) || !indicator(display, "Num Lock", read.num))
        return false;
    // Keyboards without a Scroll Lock light report no such indicator: it stays off.
    indicator(display, "Scroll Lock", read.scroll);
    keys = read;
    return true;
}
