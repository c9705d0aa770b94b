// The common controls library, loaded the first time a window needs it: the race window draws
// all it shows itself, so only the rules window's button and the message box take it.
#pragma once

#include "form/win32/win32_handles.h"

#include <windows.h>

namespace form_win32 {

class CommonControls {
public:
    CommonControls() = default;
    CommonControls(const CommonControls&) = delete;
    CommonControls& operator=(const CommonControls&) = delete;

    // Loads the library (version 6, as the game's manifest asks) and registers its standard
    // classes, once, before the first push button or message box. Throws ToolkitError if it
    // cannot.
    void prepare();
    // A system icon (IDI_INFORMATION) at `size` px square, scaled down from the nearest larger
    // one, as message boxes take it at their monitor's DPI.
    Icon systemIcon(const wchar_t* id, int size);

private:
    FARPROC function(const char* name);

    Library m_library;
};

} // namespace form_win32
