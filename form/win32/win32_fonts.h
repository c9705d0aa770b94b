// The layouts' fonts as GDI fonts of a device pixel size, with a substitute where a family is missing.
#pragma once

#include "form/layout.h"
#include "form/win32/win32_handles.h"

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
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    // The font of a layout setting with characters `pixels` high (a window plan's fontPixels);
    // made once for each setting and size. Throws ToolkitError if GDI cannot make it.
    HFONT font(const form::FontSetting& setting, int pixels);
    // The font of every control whose layout names none: Windows' dialog face, `pixels` high
    // (the plan's windowFontPixels).
    HFONT windowFont(int pixels);

    // The family a setting is drawn in: its own where installed, else the first substitute
    // that is, else its own (the font mapper then picks one).
    std::wstring familyFor(const std::wstring& named);

private:
    bool isInstalled(const std::wstring& family);
    HFONT make(const std::wstring& family, int pixels, int weight);

    std::map<std::wstring, bool> m_installed;                   // by family
    std::map<std::tuple<std::wstring, int, int>, Font> m_fonts; // family, pixels, weight
};

} // namespace form_win32
