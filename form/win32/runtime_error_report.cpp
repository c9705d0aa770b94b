// The same line as on Linux, "gravlan-zari: ошибка выполнения: ...", then the error box.
#include "form/win32/runtime_error_report.h"

#include "form/win32/wide_text.h"

#include <windows.h>

#include <string>

namespace form_win32 {

void reportRuntimeError(std::string_view message)
{
    const std::string line = "gravlan-zari: ошибка выполнения: " + std::string(message) + "\n";
    OutputDebugStringW(wideText(line).c_str());
    HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError && standardError != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(standardError, line.data(), DWORD(line.size()), &written, nullptr);
    }
    const std::wstring text = wideText("Ошибка выполнения: " + std::string(message));
    MessageBoxW(GetActiveWindow(), text.c_str(), L"Gravlan ZARI", MB_OK | MB_ICONERROR);
}

} // namespace form_win32
