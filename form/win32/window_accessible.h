// A game window's client area as Windows' screen readers read it, through the accessibility
// interface Win32 offers a window that paints its own controls (MSAA's IAccessible, answered
// to WM_GETOBJECT): every control with its name, role, value and place, and for a window that
// stands for one thing (the race) that thing's state and news.
#pragma once

#include "form/client_area_speech.h"
#include "form/layout.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace form_win32 {

class AccessibilityLibraries;
class Win32Window;
class ClientAreaObject;

class WindowAccessible {
public:
    explicit WindowAccessible(Win32Window& window);
    // The object a screen reader may still hold answers nothing more once the window is gone.
    ~WindowAccessible();
    WindowAccessible(const WindowAccessible&) = delete;
    WindowAccessible& operator=(const WindowAccessible&) = delete;

    // WM_GETOBJECT: the client area's object for OBJID_CLIENT, made the first time one asks;
    // 0 for any other object, which the system's own proxies answer.
    LRESULT answer(WPARAM wParam, LPARAM lParam);

    // News of the window: the client area's name becomes `text`, and a screen reader that
    // listens hears the change of name of the object with the focus.
    void announce(std::string_view text);
    // A picture's place, and so the quantity it stands for, changed.
    void valueChanged(const form::ControlLayout& picture);
    // The window took the keyboard: its client area reads its summary again, not old news.
    void focusTaken() { m_speech.focusTaken(); }

    // What the client area reads now, for the object's name.
    std::string spokenText();
    const form::ClientAreaSpeech& speech() const { return m_speech; }

private:
    Win32Window& m_window;
    form::ClientAreaSpeech m_speech;
    ClientAreaObject* m_object = nullptr; // made on the first WM_GETOBJECT; one reference is ours
};

// A control's child id in the client area's object: its place in the layout, from 1; 0
// (CHILDID_SELF) is the client area itself.
inline long childIdOf(const form::WindowLayout& layout, const form::ControlLayout& control)
{
    return long(&control - layout.controls.data()) + 1;
}

} // namespace form_win32
