// Windows virtual key codes of physical keys, from the key codes of an X or Wayland server.
// Plain C++: the table is checked without a display.
#pragma once

#include <cstdint>

namespace form_qt {

// The virtual key code of the physical key with the given XKB key code (Linux evdev
// code + 8), whatever keyboard layout is active; 0 for a key the table does not know.
// The key that bears the Latin A is 0x41 under a Latin and a Russian layout alike.
std::uint16_t virtualKeyFromXkbKeycode(std::uint32_t xkbKeycode);

} // namespace form_qt
