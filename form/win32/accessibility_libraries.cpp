// oleacc, oleaut32 and ole32 by LoadLibraryW, and the calls the client area's object makes.
#include "form/win32/accessibility_libraries.h"

namespace form_win32 {
namespace {

template <typename Function>
Function functionOf(const Library& library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library.get(), name)));
}

} // namespace

AccessibilityLibraries::~AccessibilityLibraries()
{
    if (m_prepared)
        m_endCom();
}

bool AccessibilityLibraries::prepare()
{
    if (m_prepared || m_failed)
        return m_prepared;
    m_failed = true; // until all is there
    Library com(LoadLibraryW(L"ole32.dll"));
    Library automation(LoadLibraryW(L"oleaut32.dll"));
    Library accessibility(LoadLibraryW(L"oleacc.dll"));
    if (!com || !automation || !accessibility)
        return false;
    const auto startCom = functionOf<decltype(&CoInitializeEx)>(com, "CoInitializeEx");
    m_endCom = functionOf<decltype(&CoUninitialize)>(com, "CoUninitialize");
    m_allocString = functionOf<decltype(&SysAllocStringLen)>(automation, "SysAllocStringLen");
    m_resultFromObject = functionOf<decltype(&LresultFromObject)>(accessibility, "LresultFromObject");
    m_objectFromWindow = functionOf<decltype(&AccessibleObjectFromWindow)>(accessibility, "AccessibleObjectFromWindow");
    // COM carries the object to the screen reader's process; the windows' thread is a single
    // apartment, as a window's thread is.
    if (!startCom || !m_endCom || !m_allocString || !m_resultFromObject || !m_objectFromWindow
        || FAILED(startCom(nullptr, COINIT_APARTMENTTHREADED)))
        return false;
    m_com = std::move(com);
    m_automation = std::move(automation);
    m_accessibility = std::move(accessibility);
    m_prepared = true;
    m_failed = false;
    return true;
}

LRESULT AccessibilityLibraries::resultFromObject(REFIID id, WPARAM wParam, IUnknown* object) const
{
    return m_resultFromObject(id, wParam, object);
}

HRESULT AccessibilityLibraries::objectFromWindow(HWND window, DWORD object, REFIID id, void** found) const
{
    return m_objectFromWindow(window, object, id, found);
}

BSTR AccessibilityLibraries::string(std::wstring_view text) const
{
    return m_allocString(text.data(), UINT(text.size()));
}

} // namespace form_win32
