// Virtual key codes of physical keys by the Latin letter they bear in an XKB keymap.
// Plain C++ over libxkbcommon: checked with keymaps built from names, no display needed.
#pragma once

#include <array>
#include <cstdint>

struct xkb_keymap;

namespace form_qt {

class LatinKeyMap {
public:
    // Reads every key of `keymap` once; the keymap is not kept.
    explicit LatinKeyMap(xkb_keymap* keymap);

    // The virtual key code of the key with this XKB key code while `activeGroup` is the
    // keyboard's group: the Latin letter the key bears in that group, else the one it bears
    // in another group of the keymap, else (no Latin letter in any group: a Russian-only
    // keymap, digits, punctuation) the code of its place on a US keyboard. 0 for a key
    // neither knows. Case, Caps Lock and Shift play no part: only level 0 is read.
    std::uint16_t virtualKey(std::uint32_t xkbKeycode, std::uint32_t activeGroup) const;

private:
    static constexpr std::uint32_t groupCount = 4;     // XKB keeps at most four groups
    static constexpr std::uint32_t keycodeCount = 256; // X key codes are one byte

    // The answer for every key code and active group; 0 where the key bears no Latin letter.
    std::array<std::array<char, groupCount>, keycodeCount> m_letters{};
};

} // namespace form_qt
