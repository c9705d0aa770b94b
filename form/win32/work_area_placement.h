// Where a top-level window goes: centred in a monitor's work area.
#pragma once

#include <windows.h>

namespace form_win32 {

// The top-left corner for a window frame of `frame` size in `monitor`'s work area (the screen
// less the task bar), by the same rule as every toolkit's (form::framePosition).
POINT placeInWorkArea(HMONITOR monitor, SIZE frame);

} // namespace form_win32
