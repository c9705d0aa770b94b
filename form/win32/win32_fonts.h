// The layouts' fonts as GDI fonts at a DPI, with a substitute where a family is missing.
#pragma once

#include "form/layout.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace form_win32 {

// Tried in order after the family a layout names, where that one is missing (as under Wine,
// which has no "Trebuchet MS"): bold sans-serif faces with Cyrillic whose letters fit the
// layouts' boxes.
inline constexpr const wchar_t* substituteFamilies[] = {L"PT Sans", L"Tahoma"};

class Win32Fonts {
public:
    Win32Fonts() = default;
    ~Win32Fonts();
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    // The font of a layout setting at `dpi`; made once for each setting and DPI.
    HFONT font(const form::FontSetting& setting, int dpi);
    // The font of every control whose layout names none: Windows' dialog face at 9 pt.
    HFONT windowFont(int dpi);

    // The family a setting is drawn in: its own where installed, else the first substitute
    // that is, else its own (the font mapper then picks one).
    std::wstring familyFor(const std::wstring& named);

private:
    bool isInstalled(const std::wstring& family);
    HFONT make(const std::wstring& family, int hundredthsOfPoint, int weight, int dpi);

    std::map<std::wstring, bool> m_installed;                         // by family
    std::map<std::tuple<std::wstring, int, int, int>, HFONT> m_fonts; // family, size, weight, dpi
};

} // namespace form_win32
