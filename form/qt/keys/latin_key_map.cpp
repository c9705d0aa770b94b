// The letters that the keys of an XKB keymap bear, read once per keymap.
#include "form/qt/keys/latin_key_map.h"

#include "form/qt/keys/virtual_keys.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace form_qt {
namespace {

// The upper-case Latin letter of the key in `layout` at level 0, or 0 where it bears none.
char latinLetter(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout)
{
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, 0, &symbols);
    for (int i = 0; i < count; ++i) {
        if (symbols[i] >= XKB_KEY_a && symbols[i] <= XKB_KEY_z)
            return char('A' + (symbols[i] - XKB_KEY_a));
        if (symbols[i] >= XKB_KEY_A && symbols[i] <= XKB_KEY_Z)
            return char('A' + (symbols[i] - XKB_KEY_A));
    }
    return 0;
}

} // namespace

LatinKeyMap::LatinKeyMap(xkb_keymap* keymap)
{
    for (xkb_keycode_t keycode = 0; keycode < keycodeCount; ++keycode) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
        if (layouts == 0)
            continue;
        std::array<char, groupCount> byLayout{};
        for (xkb_layout_index_t layout = 0; layout < layouts && layout < groupCount; ++layout)
            byLayout[layout] = latinLetter(keymap, keycode, layout);
        for (std::uint32_t group = 0; group < groupCount; ++group) {
            // A group past the key's own layouts falls back on them as XKB does: wrapped round.
            char letter = byLayout[group % std::min(layouts, groupCount)];
            for (std::uint32_t other = 0; !letter && other < groupCount; ++other)
                letter = byLayout[other];
            m_letters[keycode][group] = letter;
        }
    }
}

std::uint16_t LatinKeyMap::virtualKey(std::uint32_t xkbKeycode, std::uint32_t activeGroup) const
{
    if (xkbKeycode < keycodeCount) {
        // Latin letters' virtual key codes are their upper-case ASCII codes.
        if (const char letter = m_letters[xkbKeycode][activeGroup % groupCount])
            return std::uint16_t(letter);
    }
    return virtualKeyFromXkbKeycode(xkbKeycode);
}

} // namespace form_qt
