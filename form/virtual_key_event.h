// A key release as the game's handlers take it: a Windows virtual key code and a modifier mask.
#pragma once

#include <cstdint>

namespace form {

inline constexpr std::uint16_t modifierShift = 1;
inline constexpr std::uint16_t modifierCtrl = 2;
inline constexpr std::uint16_t modifierAlt = 4;

struct VirtualKeyEvent {
    std::uint16_t keyCode = 0;   // Windows virtual key code: 0x41 is the key that bears the Latin A
    std::uint16_t modifiers = 0; // modifierShift | modifierCtrl | modifierAlt, held at the release
};

} // namespace form
