// Which virtual key code a browser's key release gives, under the layouts players have.
#include "form/web/key_translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

struct KeyCase {
    std::string_view what;
    std::string_view key;          // KeyboardEvent.key
    std::string_view layoutLetter; // what the layout map gives the key's place; empty: no map
    std::string_view code;         // KeyboardEvent.code, the US place
    std::uint16_t virtualKey;
};

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesTheCodeOfTheLatinLetterTheKeyBears)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(form_web::virtualKeyOf(c.key, c.layoutLetter, c.code), c.virtualKey) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyTranslation,
    testing::Values(KeyCase{"US A", "a", "a", "KeyA", 0x41}, KeyCase{"US K with Shift", "K", "k", "KeyK", 0x4B},
                    KeyCase{"French A, where US has Q", "a", "a", "KeyQ", 0x41},
                    KeyCase{"French Q, where US has A, is no A", "q", "q", "KeyA", 0x51},
                    KeyCase{"Dvorak K, where US has V", "k", "k", "KeyV", 0x4B},
                    KeyCase{"Russian Ф with a Latin layout beside it", "ф", "a", "KeyA", 0x41},
                    KeyCase{"Russian Л with a Latin layout beside it", "л", "k", "KeyK", 0x4B},
                    KeyCase{"Russian Ф with no layout map", "ф", "", "KeyA", 0x41},
                    KeyCase{"Russian Ф, the map has no Latin letter either", "ф", "ф", "KeyA", 0x41},
                    KeyCase{"the Cyrillic А is not the Latin A", "а", "f", "KeyF", 0x46},
                    KeyCase{"the Cyrillic К is not the Latin K", "к", "r", "KeyR", 0x52},
                    KeyCase{"French digit row: & is the key of 1", "&", "&", "Digit1", 0x31},
                    KeyCase{"Enter", "Enter", "", "Enter", 0x0D}, KeyCase{"Space", " ", "", "Space", 0x20},
                    KeyCase{"Escape", "Escape", "", "Escape", 0x1B},
                    KeyCase{"left arrow", "ArrowLeft", "", "ArrowLeft", 0x25},
                    KeyCase{"F10", "F10", "", "F10", 0x79}, KeyCase{"F1", "F1", "", "F1", 0x70},
                    KeyCase{"Alt", "Alt", "", "AltLeft", 0x12},
                    KeyCase{"a dead key names nothing", "Dead", "", "Quote", 0},
                    KeyCase{"an unknown key names nothing", "Unidentified", "", "", 0},
                    KeyCase{"a code that only looks like a letter's", "x", "", "KeyAB", 0x58},
                    KeyCase{"no key at all", "", "", "Key", 0}));

} // namespace
