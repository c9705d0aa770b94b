// Reading MSAA's answers as a screen reader does, for the Windows tests and their probe: a BSTR
// as the game's UTF-8, and the child id a question is about.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace accessible_reading {

// The text, freed.
inline std::string utf8(BSTR text)
{
    if (!text)
        return {};
    const int length = int(SysStringLen(text));
    std::string bytes(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), int(bytes.size()), nullptr, nullptr);
    SysFreeString(text);
    return bytes;
}

// A child id; CHILDID_SELF is the object itself.
inline VARIANT child(long id)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

} // namespace accessible_reading
