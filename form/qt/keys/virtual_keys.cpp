// The table from physical keys (XKB key codes of a PC keyboard) to Windows virtual key codes.
#include "form/qt/keys/virtual_keys.h"

#include <array>
#include <utility>

namespace form_qt {
namespace {

// XKB key code = Linux evdev code + 8. Letters follow the keys' Latin legends.
// The table keeps a row of the keyboard to a line, as it reads.
// clang-format off
constexpr auto keyTable = std::to_array<std::pair<std::uint16_t, std::uint16_t>>({
    {9, 0x1B},                                                   // Escape
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'},
    {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'}, {19, '0'},
    {20, 0xBD}, {21, 0xBB}, {22, 0x08}, {23, 0x09},              // - = Backspace Tab
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'},
    {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'},
    {34, 0xDB}, {35, 0xDD}, {36, 0x0D}, {37, 0x11},              // [ ] Enter Ctrl
    {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'},
    {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'},
    {47, 0xBA}, {48, 0xDE}, {49, 0xC0}, {50, 0x10}, {51, 0xDC},  // ; ' ` Shift backslash
    {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'},
    {57, 'N'}, {58, 'M'},
    {59, 0xBC}, {60, 0xBE}, {61, 0xBF}, {62, 0x10}, {63, 0x6A},  // , . / Shift keypad*
    {64, 0x12}, {65, 0x20}, {66, 0x14},                          // Alt Space CapsLock
    {67, 0x70}, {68, 0x71}, {69, 0x72}, {70, 0x73}, {71, 0x74},  // F1..F5
    {72, 0x75}, {73, 0x76}, {74, 0x77}, {75, 0x78}, {76, 0x79},  // F6..F10
    {95, 0x7A}, {96, 0x7B},                                      // F11 F12
    {104, 0x0D}, {105, 0x11}, {108, 0x12},                       // keypad Enter, right Ctrl, right Alt
    {110, 0x24}, {111, 0x26}, {112, 0x21}, {113, 0x25},          // Home Up PageUp Left
    {114, 0x27}, {115, 0x23}, {116, 0x28}, {117, 0x22},          // Right End Down PageDown
    {118, 0x2D}, {119, 0x2E},                                    // Insert Delete
});
// clang-format on

} // namespace

std::uint16_t virtualKeyFromXkbKeycode(std::uint32_t xkbKeycode)
{
    for (const auto& [keycode, virtualKey] : keyTable) {
        if (keycode == xkbKeycode)
            return virtualKey;
    }
    return 0;
}

} // namespace form_qt
