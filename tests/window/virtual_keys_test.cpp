// The physical-key table: X key codes of a PC keyboard to Windows virtual key codes.
#include "form/qt/keys/virtual_keys.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

#include <string>

namespace {

struct PhysicalKey {
    const char* what;
    std::uint32_t xkbKeycode;
    std::uint16_t virtualKey;
};

class VirtualKeyTable : public testing::TestWithParam<PhysicalKey> {};

// The code names the key, not the letter it types: under the Russian layout the key
// bearing A and Ф still gives 0x41, and the key bearing the Cyrillic А is the F key.
TEST_P(VirtualKeyTable, NamesThePhysicalKey)
{
    EXPECT_EQ(form_qt::virtualKeyFromXkbKeycode(GetParam().xkbKeycode), GetParam().virtualKey);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTable, testing::Values(
    PhysicalKey{"A_and_Ef", 38, 0x41},
    PhysicalKey{"K_and_El", 45, 0x4B},
    PhysicalKey{"F_and_Cyrillic_A", 41, 0x46},
    PhysicalKey{"R_and_Cyrillic_Ka", 27, 0x52},
    PhysicalKey{"Q", 24, 0x51},
    PhysicalKey{"Z", 52, 0x5A},
    PhysicalKey{"M", 58, 0x4D},
    PhysicalKey{"digit_1", 10, 0x31},
    PhysicalKey{"digit_0", 19, 0x30},
    PhysicalKey{"Space", 65, 0x20},
    PhysicalKey{"Enter", 36, 0x0D},
    PhysicalKey{"Escape", 9, 0x1B},
    PhysicalKey{"left_Shift", 50, 0x10},
    PhysicalKey{"right_Shift", 62, 0x10},
    PhysicalKey{"left_Ctrl", 37, 0x11},
    PhysicalKey{"left_Alt", 64, 0x12},
    PhysicalKey{"Caps_Lock", 66, 0x14},
    PhysicalKey{"Left", 113, 0x25},
    PhysicalKey{"Up", 111, 0x26},
    PhysicalKey{"Right", 114, 0x27},
    PhysicalKey{"Down", 116, 0x28},
    PhysicalKey{"F12", 96, 0x7B},
    PhysicalKey{"unknown_is_zero", 255, 0},
    PhysicalKey{"zero_is_zero", 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

// Against the US keymap as xkb-data describes it, not against a copy of the table: every key
// that bears a Latin letter or a digit there gives that letter's or digit's code.
TEST(VirtualKeyTableAgainstTheUsKeymap, EveryLetterAndDigitKeyAtItsPlace)
{
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                             xkb_context_unref);
    const xkb_rule_names names{.rules = "evdev", .model = "pc105", .layout = "us", .variant = "", .options = ""};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
    ASSERT_NE(keymap, nullptr) << "xkb-data has no US keymap";
    int letters = 0, digits = 0;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get()); code <= xkb_keymap_max_keycode(keymap.get());
         ++code) {
        const xkb_keysym_t* symbols = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap.get(), code, 0, 0, &symbols) < 1)
            continue;
        const xkb_keysym_t symbol = symbols[0];
        if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z) {
            ++letters;
            EXPECT_EQ(form_qt::virtualKeyFromXkbKeycode(code), 0x41 + (symbol - XKB_KEY_a)) << "key code " << code;
        } else if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9) {
            ++digits;
            EXPECT_EQ(form_qt::virtualKeyFromXkbKeycode(code), 0x30 + (symbol - XKB_KEY_0)) << "key code " << code;
        }
    }
    // The whole alphabet and every digit were met, so no key went unchecked.
    EXPECT_EQ(letters, 26);
    EXPECT_EQ(digits, 10);
}

} // namespace
