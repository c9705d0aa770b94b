// Where a top-level window goes when it is first shown: centred in the primary work area.
#pragma once

#include <windows.h>

namespace form_win32 {

// The top-left corner for a window frame of `frame` size in the primary monitor's work area
// (the screen less the task bar), by the same rule as every toolkit's (form::framePosition).
POINT placeInWorkArea(SIZE frame);

} // namespace form_win32
