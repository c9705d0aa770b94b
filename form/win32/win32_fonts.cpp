// GDI fonts by family, size in hundredths of a point, weight and DPI.
#include "form/win32/win32_fonts.h"

#include "form/twips.h"
#include "form/win32/wide_text.h"

#include <cmath>
#include <cwchar>

namespace form_win32 {
namespace {

constexpr int windowFontHundredths = 900; // 9 pt: 12 px at 96 dpi

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one face of the family is enough
}

} // namespace

Win32Fonts::~Win32Fonts()
{
    for (auto& [key, font] : m_fonts)
        DeleteObject(font);
}

bool Win32Fonts::isInstalled(const std::wstring& family)
{
    auto [place, added] = m_installed.try_emplace(family, false);
    if (added) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(wanted.lfFaceName, family.c_str(), LF_FACESIZE - 1);
        HDC screen = GetDC(nullptr);
        EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&place->second), 0);
        ReleaseDC(nullptr, screen);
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

HFONT Win32Fonts::make(const std::wstring& family, int hundredthsOfPoint, int weight, int dpi)
{
    const auto key = std::make_tuple(family, hundredthsOfPoint, weight, dpi);
    if (auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    LOGFONTW setting{};
    // A negative height is the characters' own height: 20.25 pt at 96 dpi is 27 px.
    setting.lfHeight = -form::pixelsFromHundredthsOfPoint(hundredthsOfPoint, dpi);
    setting.lfWeight = weight;
    setting.lfCharSet = DEFAULT_CHARSET;
    setting.lfQuality = DEFAULT_QUALITY;
    wcsncpy(setting.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&setting);
    m_fonts.emplace(key, font);
    return font;
}

HFONT Win32Fonts::font(const form::FontSetting& setting, int dpi)
{
    return make(familyFor(wideText(setting.family)), setting.hundredthsOfPoint, setting.weight, dpi);
}

HFONT Win32Fonts::windowFont(int dpi)
{
    // Windows' own face for dialogs; where it is missing (Wine's Tahoma is too wide for the
    // button "Возвратиться к игре"), the substitute.
    return make(familyFor(L"Segoe UI"), windowFontHundredths, FW_NORMAL, dpi);
}

} // namespace form_win32
