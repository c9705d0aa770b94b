// Translation of Qt key events into virtual key codes, the same under every keyboard layout.
#include "form/qt/keys/key_translation.h"

#include "form/qt/keys/keyboard_layouts.h"
#include "form/qt/keys/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef GRAVLAN_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace form_qt {
namespace {

// Where the platform gives no physical key, fall back on the key Qt names. Qt's codes
// for Latin letters and digits equal the virtual key codes; the rest are listed here.
std::uint16_t virtualKeyFromQtKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::uint16_t(key);
    switch (key) {
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_CapsLock: return 0x14;
    default: return 0;
    }
}

std::uint16_t modifierMask(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= form::modifierShift;
    if (modifiers & Qt::ControlModifier)
        mask |= form::modifierCtrl;
    if (modifiers & Qt::AltModifier)
        mask |= form::modifierAlt;
    return mask;
}

} // namespace

std::optional<form::VirtualKeyEvent> translateKeyRelease(const QKeyEvent& event, AutoRepeatMark mark,
                                                         KeyboardLayouts* layouts)
{
    if (event.isAutoRepeat() && mark == AutoRepeatMark::Trusted)
        return std::nullopt;
    std::uint16_t keyCode = 0;
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        keyCode = std::uint16_t(event.nativeVirtualKey()); // already the virtual key code
    else if (const auto byLetter = layouts ? layouts->virtualKey(event) : std::nullopt)
        keyCode = *byLetter; // X11 and Wayland: by the Latin letter the key bears
    else if (event.nativeScanCode() != 0)
        keyCode = virtualKeyFromXkbKeycode(event.nativeScanCode()); // its place on a US keyboard
    else
        keyCode = virtualKeyFromQtKey(event.key());
    return form::VirtualKeyEvent{keyCode, modifierMask(event.modifiers())};
}

AutoRepeatMark enableDetectableAutoRepeat()
{
#ifdef GRAVLAN_HAVE_X11
    // The offscreen platform answers as an X11 application too, but may hold no display,
    // and its key events do not come from the server.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return AutoRepeatMark::Trusted;
    Bool supported = False;
    if (XkbSetDetectableAutoRepeat(x11->display(), True, &supported) && supported)
        return AutoRepeatMark::Ignored;
#endif
    return AutoRepeatMark::Trusted;
}

} // namespace form_qt
