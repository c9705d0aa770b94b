// Where a top-level window goes when it is first shown: centred in its monitor's work area.
#pragma once

#include <windows.h>

namespace form_win32 {

// The top-left corner for `window`'s frame of `frame` size in the work area (the screen less
// the task bar) of the monitor the window is on, or nearest to, by the same rule as every
// toolkit's (form::framePosition).
POINT placeInWorkArea(HWND window, SIZE frame);

} // namespace form_win32
