// What the desktop's window manager does to a new top-level window.
#pragma once

namespace form_qt {

// Whether a window manager runs that frames and places new windows after they are
// mapped, so that a window's frame is known only once it is on screen (X11).
bool windowManagerFramesLater();

} // namespace form_qt
