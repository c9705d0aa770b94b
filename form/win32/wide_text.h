// The game's UTF-8 texts as the UTF-16 strings Win32 takes, and back.
#pragma once

#include <string>
#include <string_view>

namespace form_win32 {

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

} // namespace form_win32
