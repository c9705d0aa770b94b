// comctl32 by LoadLibraryW: not among the .exe's imports, so that a start that shows only the
// race window never loads it.
#include "form/win32/common_controls.h"

#include <commctrl.h>

namespace form_win32 {

FARPROC CommonControls::function(const char* name)
{
    prepare();
    FARPROC found = GetProcAddress(m_library.get(), name);
    if (!found)
        refuseCreation("GetProcAddress", name);
    return found;
}

void CommonControls::prepare()
{
    if (m_library)
        return;
    Library library(LoadLibraryW(L"comctl32.dll"));
    if (!library)
        refuseCreation("LoadLibraryW", "comctl32.dll");
    using Initialise = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto initialise =
        reinterpret_cast<Initialise>(reinterpret_cast<void*>(GetProcAddress(library.get(), "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    if (!initialise || !initialise(&classes))
        refuseCreation("InitCommonControlsEx", "стандартные элементы");
    m_library = std::move(library);
}

Icon CommonControls::systemIcon(const wchar_t* id, int size)
{
    using LoadScaledDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    const auto load = reinterpret_cast<LoadScaledDown>(reinterpret_cast<void*>(function("LoadIconWithScaleDown")));
    HICON icon = nullptr;
    if (FAILED(load(nullptr, id, size, size, &icon)) || !icon)
        refuseCreation("LoadIconWithScaleDown", "значок " + std::to_string(size) + " px");
    return Icon(icon);
}

} // namespace form_win32
