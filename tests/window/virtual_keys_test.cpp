// The physical-key table: X key codes of a PC keyboard to Windows virtual key codes.
#include "form/qt/keys/virtual_keys.h"

#include <gtest/gtest.h>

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

} // namespace
