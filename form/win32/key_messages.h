// Key releases as Windows sends them, turned into the game's key events.
#pragma once

#include "form/virtual_key_event.h"

#include <cstdint>

namespace form_win32 {

// Whether a window message is a key release: WM_KEYUP, or WM_SYSKEYUP while Alt is held.
bool isKeyRelease(unsigned message);

// The event of a release whose message carries `wParam`: the virtual key code is Windows'
// own, the one the game expects. `modifiers` is the mask held at the release.
form::VirtualKeyEvent keyReleaseEvent(std::uintptr_t wParam, std::uint16_t modifiers);

// Shift, Ctrl and Alt as the keyboard state of the message being handled has them.
std::uint16_t heldModifiers();

} // namespace form_win32
