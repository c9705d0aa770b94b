// WM_KEYUP's wParam is already the virtual key code; the modifiers come from GetKeyState,
// which follows the messages the thread has taken, not the keyboard's state right now.
#include "form/win32/key_messages.h"

#include <windows.h>

namespace form_win32 {

bool isKeyRelease(unsigned message)
{
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

form::VirtualKeyEvent keyReleaseEvent(std::uintptr_t wParam, std::uint16_t modifiers)
{
    return {std::uint16_t(wParam & 0xFFFF), modifiers};
}

std::uint16_t heldModifiers()
{
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    std::uint16_t modifiers = 0;
    if (held(VK_SHIFT))
        modifiers |= form::modifierShift;
    if (held(VK_CONTROL))
        modifiers |= form::modifierCtrl;
    if (held(VK_MENU))
        modifiers |= form::modifierAlt;
    return modifiers;
}

} // namespace form_win32
