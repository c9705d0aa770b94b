// The report of a runtime error that no handler caught, as the player and a debugger see it.
#pragma once

#include <string_view>

namespace form_win32 {

// One line on the debugger output and, where the process has a standard error (a console or
// a redirection), there too; then a message box with that line over the active window.
void reportRuntimeError(std::string_view message);

} // namespace form_win32
