// Key names and places of the browser turned into Windows virtual key codes.
#include "form/web/key_translation.h"

#include <array>

namespace form_web {
namespace {

// A Latin letter, either case, as the code of its key ('A' is 0x41); 0 for anything else.
std::uint16_t latinLetter(std::string_view text)
{
    if (text.size() != 1)
        return 0;
    const char letter = text.front();
    if (letter >= 'a' && letter <= 'z')
        return std::uint16_t(letter - 'a' + 'A');
    if (letter >= 'A' && letter <= 'Z')
        return std::uint16_t(letter);
    return 0;
}

struct NamedKey {
    std::string_view code; // KeyboardEvent.code
    std::uint16_t virtualKey;
};

// The keys other than letters that a desktop would hand the game too.
constexpr std::array<NamedKey, 22> namedKeys{{
    {"Backspace", 0x08}, {"Tab", 0x09},        {"Enter", 0x0D},      {"NumpadEnter", 0x0D}, {"ShiftLeft", 0x10},
    {"ShiftRight", 0x10}, {"ControlLeft", 0x11}, {"ControlRight", 0x11}, {"AltLeft", 0x12}, {"AltRight", 0x12},
    {"Escape", 0x1B},    {"Space", 0x20},      {"PageUp", 0x21},     {"PageDown", 0x22},    {"End", 0x23},
    {"Home", 0x24},      {"ArrowLeft", 0x25},  {"ArrowUp", 0x26},    {"ArrowRight", 0x27},  {"ArrowDown", 0x28},
    {"Insert", 0x2D},    {"Delete", 0x2E},
}};

std::uint16_t keyAtPlace(std::string_view code)
{
    constexpr std::string_view letterPrefix = "Key";
    constexpr std::string_view digitPrefix = "Digit";
    if (code.size() == letterPrefix.size() + 1 && code.starts_with(letterPrefix))
        return latinLetter(code.substr(letterPrefix.size()));
    if (code.size() == digitPrefix.size() + 1 && code.starts_with(digitPrefix) && code.back() >= '0' &&
        code.back() <= '9')
        return std::uint16_t(code.back());
    if (code.size() >= 2 && code.size() <= 3 && code.front() == 'F') {
        int number = 0;
        for (char digit : code.substr(1)) {
            if (digit < '0' || digit > '9')
                return 0;
            number = number * 10 + (digit - '0');
        }
        return number >= 1 && number <= 24 ? std::uint16_t(0x6F + number) : 0; // F1 is 0x70
    }
    for (const NamedKey& named : namedKeys)
        if (named.code == code)
            return named.virtualKey;
    return 0;
}

} // namespace

std::uint16_t virtualKeyOf(std::string_view key, std::string_view layoutLetter, std::string_view code)
{
    if (const std::uint16_t letter = latinLetter(key))
        return letter;
    if (const std::uint16_t letter = latinLetter(layoutLetter))
        return letter;
    return keyAtPlace(code);
}

} // namespace form_web
