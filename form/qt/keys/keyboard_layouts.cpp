// The X server's or the Wayland compositor's keymap, whichever the game runs on.
#include "form/qt/keys/keyboard_layouts.h"

#include <QKeyEvent>

#ifdef GRAVLAN_HAVE_X11
#include "form/qt/keys/x11_keyboard_layouts.h"
#endif
#ifdef GRAVLAN_HAVE_WAYLAND
#include "form/qt/keys/wayland_keyboard_layouts.h"
#endif

namespace form_qt {

// Where the platform has no such keymap, the readers are empty stand-ins that are never made.
#ifndef GRAVLAN_HAVE_X11
class X11KeyboardLayouts {};
#endif
#ifndef GRAVLAN_HAVE_WAYLAND
class WaylandKeyboardLayouts {};
#endif

KeyboardLayouts::KeyboardLayouts() = default;
KeyboardLayouts::~KeyboardLayouts() = default;

void KeyboardLayouts::findDisplay()
{
    if (m_looked)
        return;
    m_looked = true;
#ifdef GRAVLAN_HAVE_X11
    m_x11 = X11KeyboardLayouts::forThisDisplay();
#endif
#ifdef GRAVLAN_HAVE_WAYLAND
    if (!m_x11)
        m_wayland = WaylandKeyboardLayouts::forThisDisplay();
#endif
}

void KeyboardLayouts::prepare()
{
    findDisplay();
#ifdef GRAVLAN_HAVE_X11
    if (m_x11)
        m_x11->prepare();
#endif
}

std::optional<std::uint16_t> KeyboardLayouts::virtualKey(const QKeyEvent& event)
{
    if (event.nativeScanCode() == 0)
        return std::nullopt;
    findDisplay();
#ifdef GRAVLAN_HAVE_X11
    if (m_x11)
        return m_x11->virtualKey(event.nativeScanCode(), event.nativeModifiers());
#endif
#ifdef GRAVLAN_HAVE_WAYLAND
    if (m_wayland)
        return m_wayland->virtualKey(event.nativeScanCode());
#endif
    return std::nullopt;
}

} // namespace form_qt
