// A browser's key release as the game's virtual key code: by the Latin letter the key bears.
#pragma once

#include <cstdint>
#include <string_view>

namespace form_web {

// The Windows virtual key code of a released key, from what the browser tells of it:
// - `key` (KeyboardEvent.key) where it is a Latin letter, the letter the active layout types;
// - else `layoutLetter`, the letter the browser's layout map gives the key's place (it takes a
//   Latin layout of the keyboard where the active one has none), where it is a Latin letter;
// - else `code` (KeyboardEvent.code), the key's place on a US keyboard.
// Keys the game has no code for give 0.
std::uint16_t virtualKeyOf(std::string_view key, std::string_view layoutLetter, std::string_view code);

} // namespace form_web
