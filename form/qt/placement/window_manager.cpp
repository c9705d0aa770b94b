// Asking the X server whether a window manager runs.
#include "form/qt/placement/window_manager.h"

#include <QGuiApplication>

#ifdef GRAVLAN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace form_qt {

bool windowManagerFramesLater()
{
#ifdef GRAVLAN_HAVE_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return false;
    // A running manager names its check window on the root window (EWMH).
    Display* display = x11->display();
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* value = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &remaining, &value)
                           == Success
                       && items == 1;
    if (value)
        XFree(value);
    return named;
#else
    return false;
#endif
}

} // namespace form_qt
