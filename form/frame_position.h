// Where a new top-level window's frame goes in its screen's available area.
#pragma once

#include "form/geometry.h"

namespace form {

// The top-left corner of a window frame of `frame` size in the screen's `available` area:
// centred along each side where it fits, against the area's left or top edge where it does
// not, so that the title bar and the start of the window stay within reach.
Point framePosition(const Rect& available, const Size& frame);

} // namespace form
