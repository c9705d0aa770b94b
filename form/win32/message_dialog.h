// The modal message box, as a small dialog of the game's own: the system's MessageBoxW with an
// empty text is as narrow as its button, and cuts its title under Wine.
#pragma once

#include "form/message_layout.h"

#include <windows.h>

namespace form_win32 {

class Win32Toolkit;

class MessageDialog {
public:
    // Shows `message` modal to `owner` and returns once it is closed: OK, Enter, Escape or
    // the title bar's close box. The box is wide enough for its whole title. Throws
    // ToolkitError if the box or anything in it cannot be made.
    static void run(const form::MessageLayout& message, HWND owner, Win32Toolkit& toolkit);
};

} // namespace form_win32
