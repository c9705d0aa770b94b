// The system's accessibility and COM libraries, loaded the first time a screen reader asks for a
// window's object: not among the .exe's imports, so that a game that no screen reader reads never
// loads them, as the common controls (common_controls.h).
#pragma once

#include "form/win32/win32_handles.h"

#include <windows.h>

#include <oleacc.h>

#include <string_view>

namespace form_win32 {

class AccessibilityLibraries {
public:
    AccessibilityLibraries() = default;
    ~AccessibilityLibraries(); // COM ends, on the thread that started it
    AccessibilityLibraries(const AccessibilityLibraries&) = delete;
    AccessibilityLibraries& operator=(const AccessibilityLibraries&) = delete;

    // Loads oleacc, oleaut32 and ole32 and starts COM on this thread, the windows', once.
    // False where they cannot be: a screen reader then finds the system's own objects only.
    bool prepare();

    // What the libraries give, once prepared.
    LRESULT resultFromObject(REFIID id, WPARAM wParam, IUnknown* object) const;
    HRESULT objectFromWindow(HWND window, DWORD object, REFIID id, void** found) const;
    BSTR string(std::wstring_view text) const;

private:
    Library m_com, m_automation, m_accessibility; // ole32, oleaut32, oleacc
    decltype(&LresultFromObject) m_resultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) m_objectFromWindow = nullptr;
    decltype(&SysAllocStringLen) m_allocString = nullptr;
    decltype(&CoUninitialize) m_endCom = nullptr;
    bool m_prepared = false;
    bool m_failed = false;
};

} // namespace form_win32
