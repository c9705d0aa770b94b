// Whether the display platform the toolkit is about to start can start at all.
#pragma once

#include <optional>
#include <string>

namespace form_qt {

// Looks for a display the way Qt will before the application object exists: the platforms
// it will try in turn (QT_QPA_PLATFORM, else X11 and Wayland as DISPLAY, WAYLAND_DISPLAY and
// XDG_SESSION_TYPE say), each one's plugin installed and, for X11 and Wayland, its server
// answering. Returns what is missing, as one line of text without a newline, when none of
// them can start (Qt would abort with a core there); nothing when one can. Prints nothing.
std::optional<std::string> displayProblem();

} // namespace form_qt
