// The key that bears a Latin letter gives that letter's code, under every keymap a player may have.
#include "form/qt/keys/latin_key_map.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

// XKB key codes of a PC keyboard.
constexpr std::uint32_t usA = 38; // where a US keyboard has A
constexpr std::uint32_t usQ = 24;
constexpr std::uint32_t usK = 45;
constexpr std::uint32_t usV = 55;
constexpr std::uint32_t digitOne = 10;
constexpr std::uint32_t space = 65;

struct Keyboard {
    const char* layouts;  // as setxkbmap -layout takes them
    const char* variants; // "" for each layout's own
    std::uint32_t group;  // the active group
    std::uint32_t bearsA; // the key that bears the Latin A
    std::uint32_t bearsK; // the key that bears the Latin K
    std::uint16_t atUsA;  // what the key at A's US place gives
    std::uint16_t atUsK;  // what the key at K's US place gives
};

std::ostream& operator<<(std::ostream& out, const Keyboard& keyboard)
{
    return out << keyboard.layouts << (*keyboard.variants ? "(" : "") << keyboard.variants
               << (*keyboard.variants ? ")" : "") << " group " << keyboard.group;
}

struct ContextRelease {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapRelease {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

std::unique_ptr<xkb_keymap, KeymapRelease> keymapFor(const Keyboard& keyboard)
{
    const std::unique_ptr<xkb_context, ContextRelease> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    const xkb_rule_names names{
        .rules = "evdev", .model = "pc105", .layout = keyboard.layouts, .variant = keyboard.variants, .options = ""};
    return std::unique_ptr<xkb_keymap, KeymapRelease>(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

class KeyThatBearsTheLetter : public testing::TestWithParam<Keyboard> {};

TEST_P(KeyThatBearsTheLetter, GivesItsCode)
{
    const Keyboard& keyboard = GetParam();
    const auto keymap = keymapFor(keyboard);
    ASSERT_NE(keymap, nullptr) << "xkb-data has no keymap for " << keyboard;
    const form_qt::LatinKeyMap keys(keymap.get());
    EXPECT_EQ(keys.virtualKey(keyboard.bearsA, keyboard.group), 0x41) << "the key that bears A";
    EXPECT_EQ(keys.virtualKey(keyboard.bearsK, keyboard.group), 0x4B) << "the key that bears K";
    EXPECT_EQ(keys.virtualKey(usA, keyboard.group), keyboard.atUsA) << "the key at A's US place";
    EXPECT_EQ(keys.virtualKey(usK, keyboard.group), keyboard.atUsK) << "the key at K's US place";
    // Keys that bear no letter keep their US codes, whatever they type (AZERTY's 1 key types &).
    EXPECT_EQ(keys.virtualKey(digitOne, keyboard.group), 0x31);
    EXPECT_EQ(keys.virtualKey(space, keyboard.group), 0x20);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keymaps, KeyThatBearsTheLetter, testing::Values(
    Keyboard{"us",    "",       0, usA, usK, 'A', 'K'},
    Keyboard{"fr",    "",       0, usQ, usK, 'Q', 'K'},
    Keyboard{"be",    "",       0, usQ, usK, 'Q', 'K'},
    Keyboard{"de",    "",       0, usA, usK, 'A', 'K'},
    Keyboard{"us",    "dvorak", 0, usA, usV, 'A', 'T'},
    Keyboard{"ru",    "",       0, usA, usK, 'A', 'K'},  // no Latin letter anywhere: the US places
    Keyboard{"us,ru", "",       1, usA, usK, 'A', 'K'},  // the Russian group lends the US one's letters
    Keyboard{"fr,ru", "",       1, usQ, usK, 'Q', 'K'}),
    [](const testing::TestParamInfo<Keyboard>& info) {
        std::string name = std::string(info.param.layouts) + info.param.variants;
        std::replace(name.begin(), name.end(), ',', '_');
        return name;
    });
// clang-format on

} // namespace
