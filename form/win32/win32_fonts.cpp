// GDI fonts by family, device pixel size and weight.
#include "form/win32/win32_fonts.h"

#include "form/win32/wide_text.h"

#include <cmath>
#include <cwchar>

namespace form_win32 {
namespace {

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one face of the family is enough
}

} // namespace

bool Win32Fonts::isInstalled(const std::wstring& family)
{
    auto [place, added] = m_installed.try_emplace(family, false);
    if (added) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(wanted.lfFaceName, family.c_str(), LF_FACESIZE - 1);
        const WindowDc screen(nullptr);
        EnumFontFamiliesExW(screen.get(), &wanted, noteFamily, reinterpret_cast<LPARAM>(&place->second), 0);
    }
    return place->second;
}

std::wstring Win32Fonts::familyFor(const std::wstring& named)
{
    if (isInstalled(named))
        return named;
    for (const wchar_t* substitute : substituteFamilies)
        if (isInstalled(substitute))
            return substitute;
    return named;
}

HFONT Win32Fonts::make(const std::wstring& family, int pixels, int weight)
{
    const auto key = std::make_tuple(family, pixels, weight);
    if (auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second.get();
    LOGFONTW setting{};
    // A negative height is the characters' own height: 20.25 pt at 96 dpi is 27 px.
    setting.lfHeight = -pixels;
    setting.lfWeight = weight;
    setting.lfCharSet = DEFAULT_CHARSET;
    setting.lfQuality = DEFAULT_QUALITY;
    wcsncpy(setting.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    return m_fonts.emplace(key, makeFont(setting)).first->second.get();
}

HFONT Win32Fonts::font(const form::FontSetting& setting, int pixels)
{
    return make(familyFor(wideText(setting.family)), pixels, setting.weight);
}

HFONT Win32Fonts::windowFont(int pixels)
{
    // Windows' own face for dialogs; where it is missing (Wine's Tahoma is too wide for the
    // button "Возвратиться к игре"), the substitute.
    return make(familyFor(L"Segoe UI"), pixels, FW_NORMAL);
}

} // namespace form_win32
